#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fstream>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
// "disque plein (No space left on device)": our words, then the system's.
std::string Raison(const char* quoi, int erreur) {
  return std::string(quoi) + " (" + std::generic_category().message(erreur) + ")";
}

const char* RaisonEcriture(int erreur) {
  switch (erreur) {
    case ENOENT:
    case ENOTDIR:
      return "dossier introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "disque plein";
    case EFBIG:
      return "fichier trop volumineux";
    case EROFS:
      return "support en lecture seule";
    case EISDIR:
      return "le chemin désigne un dossier";
    case ENAMETOOLONG:
      return "nom de fichier trop long";
    default:
      return "erreur d'écriture";
  }
}

#endif

// A name no other save uses at the same time; it starts with a dot so that a leftover from a
// crash stays out of sight, and keeps the target's name so that it can be recognised.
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

}  // namespace

#ifndef _WIN32

namespace {

bool ToutEcrire(int fd, std::string_view contenu) {
  while (!contenu.empty()) {
    const ssize_t n = ::write(fd, contenu.data(), contenu.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    contenu.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves a good file, so it is not reported.
void SynchroniserDossier(const fs::path& dossier) {
  const int fd =
      ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string RemplacerFichier(const fs::path& cheminDemande, std::string_view contenu) {
  fs::path cible = cheminDemande;
  // Saving through a symbolic link replaces the file it points to, not the link.
  std::error_code ec;
  if (fs::is_symlink(cible, ec)) {
    fs::path reelle = fs::canonical(cible, ec);
    if (!ec) cible = std::move(reelle);
  }

  struct stat infos {};
  const bool existe = ::stat(cible.c_str(), &infos) == 0;
  if (!existe && errno != ENOENT) return Raison(RaisonEcriture(errno), errno);
  if (existe && S_ISDIR(infos.st_mode)) return Raison(RaisonEcriture(EISDIR), EISDIR);
  // The rename would replace a file the user may not write (marked read-only, or another
  // user's) as long as the folder is writable; a direct write would be refused, and so is this.
  if (existe && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0)
    return Raison(RaisonEcriture(errno), errno);

  // A new file gets the usual mode less the umask, as if it had been created directly.
  fs::path temporaire;
  int fd = -1;
  for (int essai = 0; fd < 0 && essai < 100; ++essai) {
    temporaire = NomTemporaire(cible);
    fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existe ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return Raison(RaisonEcriture(errno), errno);
  }
  if (fd < 0) return Raison(RaisonEcriture(EEXIST), EEXIST);

  bool reussi = ToutEcrire(fd, contenu) && (!existe || ::fchmod(fd, infos.st_mode & 07777) == 0) &&
                ::fsync(fd) == 0;
  int erreur = errno;
  if (::close(fd) != 0 && reussi) {
    reussi = false;
    erreur = errno;
  }
  if (reussi && ::rename(temporaire.c_str(), cible.c_str()) != 0) {
    reussi = false;
    erreur = errno;
  }
  if (!reussi) {
    ::unlink(temporaire.c_str());
    return Raison(RaisonEcriture(erreur), erreur);
  }
  SynchroniserDossier(cible.parent_path());
  return {};
}

#else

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
std::string RemplacerFichier(const fs::path& cible, std::string_view contenu) {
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
