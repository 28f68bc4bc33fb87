#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "HandlingReader.h"

// A file's bytes as last read or written, to tell later whether someone else changed them.
// Size and hash decide: a file touched or copied over with the same bytes is no change.
struct EmpreinteFichier {
  std::uintmax_t taille = 0;
  std::size_t hash = 0;
  bool operator==(const EmpreinteFichier&) const = default;
};
EmpreinteFichier Empreinte(std::string_view octets);

// Whether the file at `chemin` is no longer `connue`. A missing file is no change (it is simply
// written); a file that exists but cannot be read is one.
bool ChangeSurDisque(const std::filesystem::path& chemin, const EmpreinteFichier& connue);
// The same against the bytes themselves.
bool ChangeSurDisque(const std::filesystem::path& chemin, std::string_view connus);

// A non-empty file of which not one data line was kept (another game file, a text saved as
// UTF-16) is not a handling file; a handling file, 8-bit text, never holds a NUL byte either.
bool PasUnFichierHandling(std::string_view contenu, const RapportLecture& rapport);
