#pragma once
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Writes `contenu` into the regular file `cible` itself, keeping everything the file is (its
// inode, links, owner, mode, attributes), for when a replacement by rename cannot keep it or the
// folder refuses a new file. `infos` is the file's stat as the caller saw it: a file replaced
// since then is refused. A rollback journal: first puts a safety copy of the old bytes, with a
// note of the file and of the new content, in the user's cache folder ($XDG_CACHE_HOME/quintrel,
// else ~/.cache/quintrel), flushed before the first byte is written in place and removed once
// the new bytes are flushed; one copy per file at most. Returns an
// empty string on success, else a French reason in UTF-8; when the write failed half-way the
// old bytes are put back and the reason says so, or, if that failed too, names the copy that
// holds them.
std::string EcrireEnPlace(const std::filesystem::path& cible, const struct stat& infos,
                          std::string_view contenu);

// The safety copies that interrupted saves left behind (the program killed, the machine off),
// except those of saves still running: a file that holds neither its old bytes nor the whole
// new content gets its old bytes back, and the copy is removed. Returns one French line for each
// copy rolled back or that could not be (then kept and named), none when nothing needed saying.
std::vector<std::string> RetablirCopiesDeSecurite();

// The folder the safety copies go to.
std::filesystem::path DossierCopiesDeSecurite();
