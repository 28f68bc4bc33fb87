#pragma once
// What the POSIX writers share: reasons in French, and a write that goes through to the end.
#include <sys/types.h>

#include <string>
#include <string_view>

// "disque plein (No space left on device)": our words, then the system's.
std::string Raison(const char* quoi, int erreur);
// Our words for a failed write or creation: "accès refusé", "disque plein", ...
const char* RaisonEcriture(int erreur);
// Our words for a target that is neither a regular file nor a folder.
inline constexpr const char* kPasOrdinaire = "ce n'est pas un fichier ordinaire";

// Writes all of `contenu` at `position` of `fd`; 0 or the errno of the failure.
int EcrireA(int fd, std::string_view contenu, off_t position);
// Writes all of `contenu` from the start of the open file, cuts it there and flushes it to
// disk; 0 or the errno of the failure.
int RemplacerContenu(int fd, std::string_view contenu);
