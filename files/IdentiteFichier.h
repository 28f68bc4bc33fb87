#pragma once
#include <sys/stat.h>

#include <filesystem>

// Gives the file open as `fd` (a new file of ours) the identity of the file at `source`, whose
// stat is `infos`: owner and group, permission bits, and exactly its extended attributes (POSIX
// ACLs are some), none it lacks, such as a folder's default ACL. Returns 0 when the file has all
// of them, else the errno of the first that could not be given (EPERM for an owner only root
// may set, say); the file is then partly changed and is meant to be thrown away.
int CopierIdentite(const std::filesystem::path& source, const struct stat& infos, int fd);
