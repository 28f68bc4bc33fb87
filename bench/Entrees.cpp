/*
 * Builds benchmark handling texts from the stock text that DefaultHandlingText returns. It splits
 * that text into lines, sorts them by their first character into data, special and other lines,
 * and writes them back with CR LF ends. VehiculesDuStock pairs each car line with the special
 * lines carrying the same name; VehiculesAjoutes copies those pairs under new names, and
 * FichierAgrandi appends such copies to the stock file. EcrireDurable writes a file, flushes it,
 * renames it over the target, then flushes the folder.
 */
#include "Entrees.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "Unit2.h"

namespace {

// Lines of a text without their LF (and without a CR before it).
std::vector<std::string_view> Lignes(std::string_view texte) {
  std::vector<std::string_view> lignes;
  // A trailing LF ends the loop on an empty rest, so no empty last line is added, while a last
  // line without LF is kept through the npos break: "a\r\nb" gives "a","b", "a\n" gives only "a".
  // Empty lines inside the text are kept as empty views.
  while (!texte.empty()) {
    const std::size_t lf = texte.find('\n');
    std::string_view ligne = texte.substr(0, lf);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    lignes.push_back(ligne);
    if (lf == std::string_view::npos) break;
    texte.remove_prefix(lf + 1);
  }
  return lignes;
}

bool EstDonnee(std::string_view ligne) {
  return !ligne.empty() && ligne.front() != ';' && ligne.front() != '#';
}

bool EstSpeciale(std::string_view ligne) {
  return ligne.front() == '!' || ligne.front() == '$' || ligne.front() == '%';
}

std::string_view PremierJeton(std::string_view ligne) {
  // Leading blanks and tabs are skipped: "  abc def" gives "abc"; an all-blank line gives an empty
  // view.
  const std::size_t debut = ligne.find_first_not_of(" \t");
  if (debut == std::string_view::npos) return {};
  const std::size_t fin = ligne.find_first_of(" \t", debut);
  return ligne.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
}

// After the kind character: the name, then the rest of the line.
std::string_view NomSpeciale(std::string_view ligne) {
  return PremierJeton(ligne.substr(1));
}

// The line with its name `ancien` replaced by `nouveau` (the first occurrence after the kind).
std::string Renommer(std::string_view ligne, std::string_view ancien, const std::string& nouveau) {
  // The name passed in is always one read from this same line, so find succeeds here.
  const std::size_t pos = ligne.find(ancien);
  std::string resultat(ligne.substr(0, pos));
  resultat += nouveau;
  resultat += ligne.substr(pos + ancien.size());
  return resultat;
}

void AjouterLigne(std::string& texte, std::string_view ligne) {
  texte += ligne;
  texte += "\r\n";
}

struct VehiculeStock {
  std::string_view nom;
  std::string_view voiture;
  std::vector<std::string_view> speciales;
};

std::vector<VehiculeStock> VehiculesDuStock() {
  std::vector<VehiculeStock> vehicules;
  const auto lignes = Lignes(DefaultHandlingText());
  // First pass: every data line that is neither special nor starting with '^' is one vehicle,
  // named by its first token.
  for (std::string_view ligne : lignes)
    if (EstDonnee(ligne) && !EstSpeciale(ligne) && ligne.front() != '^')
      vehicules.push_back({PremierJeton(ligne), ligne, {}});
  // Second pass: a special line is attached to every vehicle whose name equals the token after its
  // kind character; '^' lines belong to neither pass.
  for (std::string_view ligne : lignes) {
    if (!EstDonnee(ligne) || !EstSpeciale(ligne)) continue;
    for (VehiculeStock& v : vehicules)
      if (v.nom == NomSpeciale(ligne)) v.speciales.push_back(ligne);
  }
  return vehicules;
}

}  // namespace

std::string FichierStock() {
  std::string texte;
  for (std::string_view ligne : Lignes(DefaultHandlingText())) AjouterLigne(texte, ligne);
  return texte;
}

std::string StockRepete(std::size_t octets) {
  std::string donnees;
  for (std::string_view ligne : Lignes(DefaultHandlingText()))
    if (EstDonnee(ligne)) AjouterLigne(donnees, ligne);
  std::string texte;
  texte.reserve(octets + donnees.size());
  while (texte.size() < octets) texte += donnees;
  return texte;
}

std::string VehiculesAjoutes(std::size_t nombre) {
  const auto stock = VehiculesDuStock();
  std::string voitures, speciales;
  for (std::size_t i = 0; i < nombre; ++i) {
    const VehiculeStock& modele = stock[i % stock.size()];
    // Up to six letters of the model, then a number: distinct, and sorted apart from the stock.
    char suffixe[32];
    // For i = 42 and model "ABCDEFGH" the name becomes "ABCDEF" + "_00042" = "ABCDEF_00042".
    std::snprintf(suffixe, sizeof suffixe, "_%05zu", i);
    const std::string nom = std::string(modele.nom.substr(0, 6)) + suffixe;
    AjouterLigne(voitures, Renommer(modele.voiture, modele.nom, nom));
    for (std::string_view ligne : modele.speciales)
      AjouterLigne(speciales, Renommer(ligne, modele.nom, nom));
  }
  // All car lines come before all special lines.
  return voitures + speciales;
}

std::string FichierAgrandi(int facteur) {
  // For facteur 3 and N stock vehicles, 2N vehicles are appended; facteur 1 appends none.
  return FichierStock() +
         VehiculesAjoutes(static_cast<std::size_t>(facteur - 1) * VehiculesStock());
}

std::size_t VehiculesStock() {
  // Computed on the first call only, through a function-local static.
  static const std::size_t nombre = VehiculesDuStock().size();
  return nombre;
}

bool EcrireDurable(const std::string& texte, const std::filesystem::path& temporaire,
                   const std::filesystem::path& cible) {
  const int f = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (f < 0) return false;
  bool ok = ::write(f, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  // fsync and close run even after a failed write, because each call is on the left of &&; ok
  // keeps the first failure.
  ok = ::fsync(f) == 0 && ok;
  ok = ::close(f) == 0 && ok;
  // The rename happens only after the data is flushed, so the target never names unflushed bytes.
  ok = ok && std::rename(temporaire.c_str(), cible.c_str()) == 0;
  const int d = ::open(cible.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = d >= 0 && ::fsync(d) == 0 && ok;
  if (d >= 0) ::close(d);
  return ok;
}
