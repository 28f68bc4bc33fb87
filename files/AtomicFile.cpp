#include "AtomicFile.h"

#include <algorithm>
#include <atomic>

#include "NomTemporaire.h"

#ifndef _WIN32
#include <unistd.h>
#else
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;

fs::path NomTemporaire(const fs::path& cible) {
  static std::atomic<unsigned> compteur{0};
  // Built by appending: g++ 12 warns falsely (-Wrestrict) on chains of operator+.
  std::string suite = ".";
#ifdef _WIN32
  suite.append(std::to_string(GetCurrentProcessId()));
#else
  suite.append(std::to_string(getpid()));
#endif
  suite.push_back('.');
  suite.append(std::to_string(compteur++));
  suite.append(".tmp");
  // The name in the system's own form: on Windows a narrow string would lose what the ANSI
  // code page lacks.
  fs::path nom = ".";
  nom += cible.filename().native().substr(0, 200);
  nom += suite;
  return cible.parent_path() / nom;
}

std::optional<long> ProcessusDuTemporaire(std::string_view nom, std::string_view nomCible) {
  const auto chiffres = [](std::string_view t) {
    return !t.empty() && t.size() < 12 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  nomCible = nomCible.substr(0, 200);
  if (nom.size() < nomCible.size() + 6 || nom[0] != '.' || !nom.substr(1).starts_with(nomCible) ||
      !nom.ends_with(".tmp"))
    return std::nullopt;
  // What is left between the target's name and ".tmp": ".<pid>.<n>".
  std::string_view suite = nom.substr(1 + nomCible.size());
  suite.remove_suffix(4);
  const auto point = suite.find('.', 1);
  if (suite.empty() || suite[0] != '.' || point == std::string_view::npos) return std::nullopt;
  const std::string_view pid = suite.substr(1, point - 1), numero = suite.substr(point + 1);
  if (!chiffres(pid) || !chiffres(numero)) return std::nullopt;
  return std::stol(std::string(pid));
}

// The POSIX replacement is in AtomicFilePosix.cpp.
#ifdef _WIN32

namespace {

// The system's own text for a Windows error, in UTF-8, without its final period.
std::string MessageSysteme(DWORD erreur) {
  wchar_t* texte = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, erreur, 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
  std::wstring large = n > 0 ? std::wstring(texte, n) : L"erreur " + std::to_wstring(erreur);
  LocalFree(texte);
  while (!large.empty() && (large.back() == L'\n' || large.back() == L'\r' ||
                            large.back() == L'.' || large.back() == L' '))
    large.pop_back();
  const int taille = WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(taille), '\0');
  WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()), utf8.data(),
                      taille, nullptr, nullptr);
  return utf8;
}

std::string RaisonWindows(const char* quoi, DWORD erreur) {
  return std::string(quoi) + " (" + MessageSysteme(erreur) + ")";
}

constexpr const char* kFichierRetenu =
    "fichier ouvert par un autre programme, qui en empêche le remplacement : fermez-le puis "
    "enregistrez de nouveau";

std::string RaisonWindows(DWORD erreur) {
  switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return RaisonWindows("dossier introuvable", erreur);
    case ERROR_ACCESS_DENIED:
      return RaisonWindows("accès refusé", erreur);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return RaisonWindows(kFichierRetenu, erreur);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return RaisonWindows("disque plein", erreur);
    case ERROR_WRITE_PROTECT:
      return RaisonWindows("support en lecture seule", erreur);
    case ERROR_FILENAME_EXCED_RANGE:
      return RaisonWindows("nom de fichier trop long", erreur);
    case ERROR_INVALID_NAME:
      return RaisonWindows("nom de fichier invalide", erreur);
    default:
      return RaisonWindows("erreur d'écriture", erreur);
  }
}

// Whether this process may write the file and take its name away, as the replace will: a file
// another program holds open without sharing its deletion is caught here, before anything is
// written. ERROR_SUCCESS or the reason.
DWORD AccesPourRemplacer(const std::wstring& nom) {
  const HANDLE fichier =
      CreateFileW(nom.c_str(), GENERIC_WRITE | DELETE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (fichier == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(fichier);
  return ERROR_SUCCESS;
}

bool ToutEcrire(HANDLE fichier, std::string_view contenu) {
  while (!contenu.empty()) {
    const DWORD bloc = static_cast<DWORD>(std::min<std::size_t>(contenu.size(), 1u << 30));
    DWORD ecrits = 0;
    if (!WriteFile(fichier, contenu.data(), bloc, &ecrits, nullptr)) return false;
    if (ecrits == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    contenu.remove_prefix(ecrits);
  }
  return true;
}

// The attributes a replaced file keeps; read-only files never get this far.
constexpr DWORD kAttributsGardes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Gives the temporary file the target's attributes. ReplaceFileW keeps them by itself on
// Windows; setting them first makes the result the same wherever it does not.
bool CopierAttributs(HANDLE fichier, DWORD attributs) {
  FILE_BASIC_INFO infos{};  // zero times: left as they are
  infos.FileAttributes = (attributs & kAttributsGardes) ? (attributs & kAttributsGardes)
                                                        : FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(fichier, FileBasicInfo, &infos, sizeof infos);
}

}  // namespace

// Windows: the same promises as above with the Win32 API. The temporary file is created with
// CREATE_NEW and no sharing, so two saves never write the same one; it is flushed, then
// ReplaceFileW puts it in place keeping the target's attributes and ACL (MoveFileExW with
// MOVEFILE_WRITE_THROUGH for a new file).
std::string RemplacerFichier(const fs::path& nom, std::string_view contenu) {
  // ReplaceFileW refuses a bare relative name under Wine (error 267) while ".\\a.dat" works:
  // the replace is given the whole name.
  std::error_code erreurChemin;
  const fs::path absolu = fs::absolute(nom, erreurChemin);
  const fs::path& cible = erreurChemin ? nom : absolu;
  const std::wstring nomCible = cible.wstring();
  const DWORD attributs = GetFileAttributesW(nomCible.c_str());
  const bool existe = attributs != INVALID_FILE_ATTRIBUTES;
  if (!existe) {
    const DWORD erreur = GetLastError();
    if (erreur != ERROR_FILE_NOT_FOUND) return RaisonWindows(erreur);
  }
  if (existe && (attributs & FILE_ATTRIBUTE_DIRECTORY))
    return RaisonWindows("le chemin désigne un dossier", ERROR_ACCESS_DENIED);
  // Windows would replace a read-only file by name; a direct write is refused, and so is this.
  if (existe && (attributs & FILE_ATTRIBUTE_READONLY))
    return RaisonWindows("fichier en lecture seule", ERROR_ACCESS_DENIED);
  if (existe) {
    if (const DWORD erreur = AccesPourRemplacer(nomCible); erreur != ERROR_SUCCESS)
      return RaisonWindows(erreur);
  }

  fs::path temporaire;
  HANDLE fichier = INVALID_HANDLE_VALUE;
  for (int essai = 0; fichier == INVALID_HANDLE_VALUE && essai < 100; ++essai) {
    temporaire = NomTemporaire(cible);
    fichier = CreateFileW(temporaire.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
      const DWORD erreur = GetLastError();
      if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS)
        return RaisonWindows(erreur);
    }
  }
  if (fichier == INVALID_HANDLE_VALUE) return RaisonWindows(ERROR_FILE_EXISTS);

  bool reussi = ToutEcrire(fichier, contenu) && (!existe || CopierAttributs(fichier, attributs)) &&
                FlushFileBuffers(fichier);
  DWORD erreur = reussi ? ERROR_SUCCESS : GetLastError();
  CloseHandle(fichier);
  if (reussi) {
    reussi = existe ? ReplaceFileW(nomCible.c_str(), temporaire.c_str(), nullptr,
                                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                    : MoveFileExW(temporaire.c_str(), nomCible.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!reussi) erreur = GetLastError();
  }
  if (reussi) return {};
  DeleteFileW(temporaire.c_str());
  // The replace names its own failure vaguely; a program holding the file is the usual cause.
  if (erreur == ERROR_UNABLE_TO_REMOVE_REPLACED || erreur == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
      erreur == ERROR_ACCESS_DENIED) {
    if (existe && AccesPourRemplacer(nomCible) == ERROR_SHARING_VIOLATION)
      erreur = ERROR_SHARING_VIOLATION;
  }
  return RaisonWindows(erreur);
}

#endif
