/*
 * Starts other processes for the tests. Executer runs an outside command with its output thrown
 * away and returns its exit code. ProgrammeEnfant starts this same executable again with
 * "--enfant" and holds pipes to the child's stdin and stdout, and RoleEnfant is what that child
 * runs. A role prints one flushed line that LireLigne reads, and the roles that hold something
 * then wait until the parent closes the child's stdin, which Terminer or the destructor does. The
 * calls go in this order: build the object, call Reprendre only if it was built suspended, read
 * with LireLigne, then end it with Terminer.
 */
#include "OutilsWindows.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "AtomicFile.h"
#include "Recuperation.h"

int Executer(const std::wstring& ligneDeCommande) {
  std::wstring ligne = ligneDeCommande;  // CreateProcessW may write into it
  // Its messages ("reg: The operation completed successfully") would only clutter the log.
  SECURITY_ATTRIBUTES heritable{sizeof heritable, nullptr, TRUE};
  // Opened as inheritable so the child can take it as its stdout and stderr; inheritance also
  // needs bInheritHandles TRUE in the call below.
  const HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &heritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  demarrage.hStdOutput = nul;
  demarrage.hStdError = nul;
  PROCESS_INFORMATION processus{};
  const BOOL lance = CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                    nullptr, &demarrage, &processus);
  // Only our copy is closed; the child keeps the one it inherited.
  if (nul != INVALID_HANDLE_VALUE) CloseHandle(nul);
  if (!lance) return -1;
  // No timeout: a command that never ends blocks the test.
  WaitForSingleObject(processus.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(processus.hProcess, &code);
  CloseHandle(processus.hThread);
  CloseHandle(processus.hProcess);
  return static_cast<int>(code);
}

ProgrammeEnfant::ProgrammeEnfant(const std::wstring& arguments, bool suspendu) {
  SECURITY_ATTRIBUTES heritable{sizeof heritable, nullptr, TRUE};
  // Two pipes: entreeEnfant reads and entree_ writes the child's stdin; sortie_ reads and
  // sortieEnfant writes its stdout.
  HANDLE entreeEnfant = nullptr;
  HANDLE sortieEnfant = nullptr;
  if (!CreatePipe(&entreeEnfant, &entree_, &heritable, 0) ||
      !CreatePipe(&sortie_, &sortieEnfant, &heritable, 0))
    throw std::runtime_error("CreatePipe");
  // Our ends must not be inherited: a child holding the write end of its own stdin would never see
  // that input end, so AttendreLaFin would never return.
  SetHandleInformation(entree_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(sortie_, HANDLE_FLAG_INHERIT, 0);

  wchar_t programme[MAX_PATH];
  GetModuleFileNameW(nullptr, programme, MAX_PATH);
  // Quoted so that a program path with spaces stays one argument.
  std::wstring ligne = L"\"" + std::wstring(programme) + L"\" --enfant " + arguments;
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = entreeEnfant;
  demarrage.hStdOutput = sortieEnfant;
  // Shares our stderr, so the child's diagnostics such as "rôle inconnu" reach the test log.
  demarrage.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const BOOL lance = CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, TRUE,
                                    suspendu ? CREATE_SUSPENDED : 0, nullptr, nullptr, &demarrage,
                                    &processus_);
  // Our copies of the child's ends are closed, so the pipe breaks once the child exits and
  // LireLigne stops instead of blocking.
  CloseHandle(entreeEnfant);
  CloseHandle(sortieEnfant);
  if (!lance) throw std::runtime_error("CreateProcessW");
}

ProgrammeEnfant::~ProgrammeEnfant() {
  Terminer();
  CloseHandle(sortie_);
  CloseHandle(processus_.hThread);
  CloseHandle(processus_.hProcess);
}

void ProgrammeEnfant::Reprendre() {
  ResumeThread(processus_.hThread);
}

std::string ProgrammeEnfant::LireLigne() {
  std::string ligne;
  char c = 0;
  DWORD lus = 0;
  // One byte at a time, so nothing past the newline is taken from the pipe. CR is dropped, so a CR
  // LF line end gives the same text as LF. The loop ends on a read failure or zero bytes, which is
  // how an empty string comes back at the end of the output.
  while (ReadFile(sortie_, &c, 1, &lus, nullptr) && lus == 1 && c != '\n')
    if (c != '\r') ligne += c;
  return ligne;
}

DWORD ProgrammeEnfant::Terminer() {
  // Nulled so that the destructor, after an explicit Terminer, does not close it twice; the second
  // wait then returns at once.
  if (entree_) {
    CloseHandle(entree_);
    entree_ = nullptr;
  }
  WaitForSingleObject(processus_.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(processus_.hProcess, &code);
  return code;
}

namespace {

// Waits until the parent closes our stdin.
void AttendreLaFin() {
  char c = 0;
  DWORD lus = 0;
  // ReadFile fails or reads nothing once the parent's write end is closed; the bytes that are read
  // are discarded.
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &lus, nullptr) && lus > 0) {
  }
}

}  // namespace

// tenir CHEMIN PARTAGE: holds the file open with that sharing mode until stdin closes.
// verrouiller CHEMIN: holds the lock of that recovery file until stdin closes (or a kill).
// enregistrer CHEMIN TEXTE: one save, then prints its result ("ok" or the reason).
int RoleEnfant(int argc, char** argv) {
  // main passes argv + 2, so argv[0] here is the role and the rest are its arguments.
  const std::string_view role = argc > 0 ? argv[0] : "";
  if (role == "tenir" && argc == 3) {
    const HANDLE fichier =
        CreateFileA(argv[1], GENERIC_READ, static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0)),
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The result is printed, and flushed by endl, before the wait, so the parent knows whether the
    // handle is open before it goes on.
    std::cout << (fichier == INVALID_HANDLE_VALUE ? "echec" : "ouvert") << std::endl;
    AttendreLaFin();
    if (fichier != INVALID_HANDLE_VALUE) CloseHandle(fichier);
    return 0;
  }
  if (role == "verrouiller" && argc == 2) {
    VerrouRecuperation verrou;
    std::cout << (verrou.prendre(argv[1]) ? "tenu" : "echec") << std::endl;
    AttendreLaFin();
    return 0;
  }
  if (role == "enregistrer" && argc == 3) {
    // A single save with no wait; an empty reason means it succeeded.
    const std::string raison = RemplacerFichier(argv[1], argv[2]);
    std::cout << (raison.empty() ? "ok" : raison) << std::endl;
    return 0;
  }
  // Exit status 2 for an unknown role or a wrong number of arguments.
  std::cerr << "rôle inconnu\n";
  return 2;
}
