/*
 * A file's fingerprint is its size plus the std::hash of its bytes. ChangeSurDisque compares the
 * file now on disk with a fingerprint or with bytes, and PasUnFichierHandling judges content that
 * was read.
 */
#include "Empreinte.h"

#include <functional>
#include <string>
#include <system_error>

#include "AtomicFile.h"

EmpreinteFichier Empreinte(std::string_view octets) {
  return {octets.size(), std::hash<std::string_view>{}(octets)};
}

bool ChangeSurDisque(const std::filesystem::path& chemin, const EmpreinteFichier& connue) {
  std::error_code ec;
  // Missing with no error means no change; when exists itself fails, the read below decides, and a
  // failed read counts as a change.
  if (!std::filesystem::exists(chemin, ec) && !ec) return false;
  std::string contenu;
  if (!LireFichier(chemin, contenu).empty()) return true;
  return Empreinte(contenu) != connue;
}

bool ChangeSurDisque(const std::filesystem::path& chemin, std::string_view connus) {
  std::error_code ec;
  if (!std::filesystem::exists(chemin, ec) && !ec) return false;
  std::string contenu;
  if (!LireFichier(chemin, contenu).empty()) return true;
  return contenu != connus;
}

bool PasUnFichierHandling(std::string_view contenu, const RapportLecture& rapport) {
  // An empty file is never flagged.
  if (contenu.empty()) return false;
  return rapport.lignesGardees == 0 || contenu.find('\0') != std::string_view::npos;
}
