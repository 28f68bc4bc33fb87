/*
 * Gathers Google Benchmark results through a ConsoleReporter subclass, keyed by registered name,
 * and turns comparisons into summary lines. Each comparison sets a figure benchmark against a
 * floor benchmark or a fixed floor, and gives a ratio and an optional goal. LireOptions takes out
 * this program's own flags before benchmark::Initialize sees argv. LancerEtResumer then runs the
 * benchmarks and prints the lines as an aligned table, or appends them as TSV.
 */
#include "Resume.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

void RapporteurResume::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate runs such as mean or median are skipped; when a benchmark repeats, the last
    // iteration run overwrites the earlier ones.
    if (run.run_type != Run::RT_Iteration) continue;
    // By the name it was registered under, without suffixes such as "/iterations:1".
    Resultat& r = resultats_[run.run_name.function_name];
    const double unite = benchmark::GetTimeUnitMultiplier(run.time_unit);
    // The adjusted time is per iteration in the run's unit. For a millisecond unit the multiplier
    // is 1e3, so 250 becomes 0.25 s.
    r.secondes = run.GetAdjustedRealTime() / unite;
    r.secondesCpu = run.GetAdjustedCPUTime() / unite;
    for (const auto& [nom, compteur] : run.counters) r.compteurs[nom] = compteur.value;
    if (run.error_occurred) r.erreur = run.error_message;
  }
  // The usual console lines are still printed, each benchmark's errors included.
  ConsoleReporter::ReportRuns(runs);
}

const RapporteurResume::Resultat* RapporteurResume::resultat(const std::string& nom) const {
  const auto it = resultats_.find(nom);
  return it == resultats_.end() ? nullptr : &it->second;
}

namespace {

// Declared printf-like so that the compiler checks every format given.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
  char texte[64];
  va_list valeurs;
  va_start(valeurs, format);
  // Output longer than 63 characters is cut by vsnprintf, which still terminates the buffer.
  std::vsnprintf(texte, sizeof texte, format, valeurs);
  va_end(valeurs);
  return texte;
}

std::string Duree(double secondes) {
  if (secondes >= 1) return Format("%.2f s", secondes);
  if (secondes >= 1e-3) return Format("%.2f ms", secondes * 1e3);
  // For example 0.00042 s fails the two tests above and prints as "420.00 us".
  if (secondes >= 1e-6) return Format("%.2f us", secondes * 1e6);
  return Format("%.1f ns", secondes * 1e9);
}

// The value a comparison reads from a result, and its text; nullopt when it is missing.
std::optional<std::pair<double, std::string>> Valeur(const RapporteurResume::Resultat* r,
                                                     const Comparaison& c) {
  // An errored run gives nullopt, so the cell keeps the "error" text from Manque.
  if (!r || !r->erreur.empty()) return std::nullopt;
  const std::string& compteur = c.compteur;
  if (compteur.empty()) {
    const double s = c.horloge ? r->secondes : r->secondesCpu;
    return std::pair{s, Duree(s)};
  }
  const auto it = r->compteurs.find(compteur);
  if (it == r->compteurs.end()) return std::nullopt;
  // Kibibytes read best as MiB; any other counter is shown with its own name as the unit.
  if (compteur == "Kio") return std::pair{it->second, Format("%.1f MiB", it->second / 1024)};
  return std::pair{it->second, Format("%.0f ", it->second) + compteur};
}

std::string Manque(const RapporteurResume::Resultat* r) {
  if (!r) return "not run";
  // The message itself is in the benchmark's own line above.
  return r->erreur.empty() ? "?" : "error";
}

}  // namespace

std::vector<LigneResume> Resumer(const std::vector<Comparaison>& comparaisons,
                                 const RapporteurResume& rapport) {
  std::vector<LigneResume> lignes;
  for (const Comparaison& c : comparaisons) {
    const auto* rc = rapport.resultat(c.chiffre);
    const auto* rp = rapport.resultat(c.plancher);
    // A filter that left both out leaves the line out too.
    if (!rc && (!rp || c.plancherFixe > 0)) continue;
    // The time column says what was compared: peak memory for Kio, heap for any other counter,
    // otherwise wall or CPU time.
    const char* temps = c.compteur == "Kio" ? "peak" : !c.compteur.empty() ? "heap" : c.horloge ? "wall" : "cpu";
    LigneResume l{c.mesure, temps, Manque(rc), Manque(rp), c.libellePlancher, "-", "-", "-"};
    const auto chiffre = Valeur(rc, c);
    auto plancher = Valeur(rp, c);
    // A fixed floor, in seconds, replaces whatever the floor benchmark gave.
    if (c.plancherFixe > 0) plancher = std::pair{c.plancherFixe, Duree(c.plancherFixe)};
    if (chiffre) l.chiffre = chiffre->second;
    if (plancher) l.plancher = plancher->second;
    if (c.objectif > 0) l.objectif = Format("<= %g", c.objectif);
    if (chiffre && plancher && plancher->first > 0) {
      // 3.0 ms over a 1.2 ms floor gives "2.50"; with a goal of 3 that is met. A ratio of 25
      // prints as "25.0".
      const double ratio = chiffre->first / plancher->first;
      l.ratio = Format(ratio < 10 ? "%.2f" : "%.1f", ratio);
      if (c.objectif > 0) l.atteint = ratio <= c.objectif ? "yes" : "NO";
    }
    lignes.push_back(std::move(l));
  }
  return lignes;
}

void ImprimerResume(std::ostream& out, const std::vector<LigneResume>& lignes) {
  const std::vector<std::string> titres = {"measure",  "time",  "figure", "floor",
                                           "floor is", "ratio", "goal",   "met"};
  auto cellules = [](const LigneResume& l) {
    return std::vector<std::string>{l.mesure,          l.temps, l.chiffre,  l.plancher,
                                    l.libellePlancher, l.ratio, l.objectif, l.atteint};
  };
  // Each column is as wide as its widest cell, the title included.
  std::vector<std::size_t> largeurs(titres.size());
  for (std::size_t i = 0; i < titres.size(); ++i) largeurs[i] = titres[i].size();
  for (const LigneResume& l : lignes) {
    const auto c = cellules(l);
    for (std::size_t i = 0; i < c.size(); ++i) largeurs[i] = std::max(largeurs[i], c[i].size());
  }
  auto imprimer = [&](const std::vector<std::string>& c) {
    for (std::size_t i = 0; i < c.size(); ++i)
      out << std::left << std::setw(static_cast<int>(largeurs[i])) << c[i]
          << (i + 1 < c.size() ? "  " : "\n");
  };
  out << "\n";
  imprimer(titres);
  for (const LigneResume& l : lignes) imprimer(cellules(l));
}

void EcrireTsv(std::ostream& out, const std::vector<LigneResume>& lignes) {
  for (const LigneResume& l : lignes)
    out << l.mesure << '\t' << l.temps << '\t' << l.chiffre << '\t' << l.plancher << '\t'
        << l.libellePlancher << '\t' << l.ratio << '\t' << l.objectif << '\t' << l.atteint << '\n';
}

OptionsBanc LireOptions(int& argc, char**& argv, std::vector<char*>& stockage) {
  static char tempsCourt[] = "--benchmark_min_time=0.01";
  OptionsBanc options;
  // stockage owns the pointer array that argv points to on return, so the caller must keep it
  // alive while argv is used; the strings stay those of the original argv.
  stockage.assign(argv, argv + argc);
  std::vector<char*> gardes;
  for (char* arg : stockage) {
    if (std::strcmp(arg, "--quick") == 0) {
      options.rapide = true;
    } else if (std::strncmp(arg, "--summary-tsv=", 14) == 0) {
      options.fichierTsv = arg + 14;
    } else {
      gardes.push_back(arg);
    }
  }
  // Put first so that a --benchmark_min_time given on the command line still wins.
  if (options.rapide) gardes.insert(gardes.begin() + 1, tempsCourt);
  stockage = gardes;
  // Keeps the convention that argv[argc] is null.
  stockage.push_back(nullptr);
  argc = static_cast<int>(gardes.size());
  argv = stockage.data();
  return options;
}

int LancerEtResumer(int argc, char** argv, const OptionsBanc& options,
                    const std::vector<Comparaison>& comparaisons) {
  benchmark::Initialize(&argc, argv);
  // Returns 1 when arguments remain that neither this program nor the benchmark library
  // understood.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RapporteurResume rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  const auto lignes = Resumer(comparaisons, rapport);
  // A script that gathers several programs' summaries prints them together.
  if (options.fichierTsv.empty()) {
    ImprimerResume(std::cout, lignes);
  } else {
    // Opened for appending, so several programs can write their summaries into one file.
    std::ofstream tsv(options.fichierTsv, std::ios::app);
    EcrireTsv(tsv, lignes);
  }
  return 0;
}
