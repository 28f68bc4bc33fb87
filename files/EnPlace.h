#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>

// Writes `contenu` into the regular file `cible` itself, keeping everything the file is (its
// inode, links, owner, mode, attributes), for when a replacement by rename cannot keep it or the
// folder refuses a new file. `infos` is the file's stat as the caller saw it: a file replaced
// since then is refused. First puts a safety copy of the old bytes in the user's cache folder
// ($XDG_CACHE_HOME/quintrel, else ~/.cache/quintrel), removed once the write is done. Returns an
// empty string on success, else a French reason in UTF-8; when the write failed half-way the
// old bytes are put back and the reason says so, or, if that failed too, names the copy that
// holds them.
std::string EcrireEnPlace(const std::filesystem::path& cible, const struct stat& infos,
                          std::string_view contenu);

// The folder the safety copies go to.
std::filesystem::path DossierCopiesDeSecurite();
