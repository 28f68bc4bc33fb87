// Recovery files on Windows: their folder, and their lock against another process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "Fichiers.h"
#include "OutilsWindows.h"
#include "Recuperation.h"

namespace fs = std::filesystem;

TEST(RecoveryFolderOnWindows, IsInTheLocalApplicationDataFolderEvenWithoutItsVariable) {
  // The value is copied first, because changing the environment with _wputenv may invalidate the
  // pointer that _wgetenv returned.
  const wchar_t* avant = _wgetenv(L"LOCALAPPDATA");
  const std::optional<std::wstring> ancien =
      avant ? std::optional<std::wstring>(avant) : std::nullopt;
  // With an empty value after '=', the CRT removes the variable.
  _wputenv(L"LOCALAPPDATA=");  // as a service or a stripped environment would have it
  const fs::path dossier = DossierRecuperation();
  // Restored right after the call, before any expectation, so later tests see the environment as
  // it was.
  if (ancien) _wputenv((L"LOCALAPPDATA=" + *ancien).c_str());
  EXPECT_EQ(dossier.filename(), "recuperation");
  EXPECT_EQ(dossier.parent_path().filename(), "quintrel");
  const fs::path local = dossier.parent_path().parent_path();
  EXPECT_EQ(local.filename(), "Local") << local;
  EXPECT_EQ(local.parent_path().filename(), "AppData") << local;
  EXPECT_TRUE(fs::is_directory(local)) << local;
}

TEST(RecoveryLockOnWindows, IsRefusedWhileAnotherProcessHoldsItAndFreedWhenThatProcessIsKilled) {
  DossierTemporaire dossier;
  const fs::path recuperation = dossier.chemin() / "recuperation";
  const fs::path fichier = NouveauFichierRecuperation(recuperation, "C:\\Jeu\\handling.dat");
  Recuperation r;
  r.fichier = "C:\\Jeu\\handling.dat";
  r.valeurs = {{"voiture", "ELSMERE", 0, "1750.50"}};
  ASSERT_EQ(EcrireRecuperation(fichier, TexteRecuperation(r)), "");
  // The lock is taken in another process; reading "tenu" confirms it is held before we try for it
  // here.
  ProgrammeEnfant autre(L"verrouiller \"" + fichier.wstring() + L"\"");
  ASSERT_EQ(autre.LireLigne(), "tenu");

  VerrouRecuperation verrou;
  EXPECT_FALSE(verrou.prendre(fichier));
  const auto gardees = RecuperationsGardees(recuperation);
  ASSERT_EQ(gardees.size(), 1u);
  EXPECT_TRUE(gardees[0].enUsage);
  // Removal of a recovery file is refused while its lock is held elsewhere, and the file stays.
  EXPECT_FALSE(SupprimerRecuperationLibre(fichier));
  EXPECT_TRUE(fs::exists(fichier));

  // Killed as a crash would end it: the system lets the lock go with the process.
  const HANDLE processus = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, autre.pid());
  ASSERT_NE(processus, nullptr);
  TerminateProcess(processus, 9);
  WaitForSingleObject(processus, INFINITE);
  CloseHandle(processus);
  bool pris = false;
  // Up to 100 tries 10 ms apart, about one second, in case the lock is released a little after the
  // process ends.
  for (int i = 0; i < 100 && !(pris = verrou.prendre(fichier)); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(pris);
  // The stdin of a dead process is closed and the exit code given to TerminateProcess comes back.
  EXPECT_EQ(autre.Terminer(), 9u);
  verrou.liberer();
  EXPECT_TRUE(SupprimerRecuperationLibre(fichier));
  EXPECT_EQ(Entrees(recuperation), std::vector<std::string>{});
}
