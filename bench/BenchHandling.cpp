// Reader and writer of the handling library, each beside its floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogues.h"
#include "EcritureConservee.h"
#include "EcritureFichier.h"
#include "Entrees.h"
#include "Fusion.h"
#include "Jetons.h"
#include "LecteurReference.h"
#include "Resume.h"
#include "Unit2.h"

namespace fs = std::filesystem;

namespace {

// The floors of any reader, over the same bytes as the reader: lines split the reader's way (LF,
// a CR before it dropped), then each line split into tokens at the same whitespace.
template <class Jeton>
void Decouper(std::string_view texte, Jeton&& jeton) {
  const char* p = texte.data();
  const char* const fin = p + texte.size();
  while (p < fin) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(fin - p)));
    const char* finLigne = lf ? lf : fin;
    std::size_t indice = 0;
    for (const char* q = p; q < finLigne;) {
      while (q < finLigne && EstBlanc(*q)) ++q;
      const char* debut = q;
      while (q < finLigne && !EstBlanc(*q)) ++q;
      if (q > debut) jeton(indice++, std::string_view(debut, static_cast<std::size_t>(q - debut)));
    }
    p = lf ? lf + 1 : fin;
  }
}

// Splitting only: every token found, nothing kept.
std::size_t JetonsSeuls(std::string_view texte) {
  std::size_t octets = 0;
  Decouper(texte, [&](std::size_t, std::string_view jeton) { octets += jeton.size(); });
  return octets;
}

// Splitting, then each token copied into a string of its own: the least a design that stores
// every value as a string does (the strings are reused from line to line, so a short value
// costs no allocation, as in a record made once).
std::size_t JetonsCopies(std::string_view texte, std::vector<std::string>& champs) {
  std::size_t octets = 0;
  Decouper(texte, [&](std::size_t i, std::string_view jeton) {
    if (i >= champs.size()) champs.resize(i + 1);
    champs[i].assign(jeton);
    octets += champs[i].size();
  });
  return octets;
}

// What the two readers leave behind, as the writer would put it.
template <class Lire>
std::string ApresLecture(std::string_view texte, Lire&& lire) {
  auto catalogue = CatalogueStock();
  lire(*catalogue, texte);
  AttachCarRecords(*catalogue);
  return TexteHandling(*catalogue);
}

void LireReel(Catalogue& c, std::string_view texte) {
  ReadHandlingText(c, texte, ModeLecture::Valeurs);
}
void LireObvious(Catalogue& c, std::string_view texte) {
  std::istringstream flux{std::string(texte)};
  LireReference(c, flux);
}

// One reader over one input, as the first open of the file: every iteration starts from the
// stock catalogue, so every vehicle the file adds is a new record.
template <class Lire>
void BancLecture(benchmark::State& state, const std::string* texte, bool flux, Lire lire) {
  auto catalogue = CatalogueStock();
  for (auto _ : state) {
    state.PauseTiming();
    catalogue = CatalogueStock();
    // The stream gets its own copy of the text, made outside the timed part.
    std::istringstream entree{flux ? *texte : std::string()};
    state.ResumeTiming();
    lire(*catalogue, *texte, entree);
    state.PauseTiming();
    catalogue.reset();  // freeing the records is not part of reading
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * texte->size()));
}

// Bytes the heap holds now, small blocks and mapped ones.
std::size_t OctetsTas() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void EnregistrerLecture(const std::string& nom, const std::string* texte, std::size_t vehicules) {
  benchmark::RegisterBenchmark(("lecture/" + nom).c_str(), [=](benchmark::State& s) {
    BancLecture(s, texte, false,
                [](Catalogue& c, std::string_view t, std::istream&) { ReadHandlingText(c, t, ModeLecture::Valeurs); });
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("plancher_jetons/" + nom).c_str(), [=](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(JetonsSeuls(*texte));
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * texte->size()));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("plancher_chaines/" + nom).c_str(), [=](benchmark::State& s) {
    std::vector<std::string> champs;
    for (auto _ : s) benchmark::DoNotOptimize(JetonsCopies(*texte, champs));
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * texte->size()));
  })->Unit(benchmark::kMillisecond);
  // A peer, not a floor: the same work written the obvious way.
  benchmark::RegisterBenchmark(("lecture_flux/" + nom).c_str(), [=](benchmark::State& s) {
    BancLecture(s, texte, true,
                [](Catalogue& c, std::string_view, std::istream& in) { ReadHandlingText(c, in, ModeLecture::Valeurs); });
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("lecture_reference/" + nom).c_str(), [=](benchmark::State& s) {
    // A peer that read differently would make the comparison meaningless.
    if (ApresLecture(*texte, LireObvious) != ApresLecture(*texte, LireReel)) {
      s.SkipWithError("the reference reader and the reader disagree");
      return;
    }
    BancLecture(s, texte, true,
                [](Catalogue& c, std::string_view, std::istream& in) { LireReference(c, in); });
  })->Unit(benchmark::kMillisecond);
  // Heap the catalogue holds once the file is open (defaults and values of every vehicle), per
  // vehicle, beside the file's own bytes per vehicle.
  benchmark::RegisterBenchmark(("memoire/" + nom).c_str(), [=](benchmark::State& s) {
    for (auto _ : s) {
      const std::size_t avant = OctetsTas();
      const auto ouvert = CatalogueOuvert(*texte);
      const std::size_t apres = OctetsTas();
      s.counters["B/vehicle"] = static_cast<double>(apres - avant) / static_cast<double>(vehicules);
    }
  })->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("plancher_memoire/" + nom).c_str(), [=](benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(texte->size());
    s.counters["B/vehicle"] = static_cast<double>(texte->size()) / static_cast<double>(vehicules);
  })->Iterations(1)->Unit(benchmark::kMillisecond);
}

// `texte` with the first value of every fourth data line longer by a digit: a mod that changes
// a quarter of the records, each in one column.
std::string QuartChange(std::string_view texte) {
  std::string change;
  change.reserve(texte.size() + texte.size() / 64);
  std::size_t donnees = 0;
  while (!texte.empty()) {
    const std::size_t fin = std::min(texte.find('\n'), texte.size() - 1) + 1;
    const std::string_view ligne = texte.substr(0, fin);
    texte.remove_prefix(fin);
    const char premier = ligne[0];
    if (premier == ';' || premier == '#' || premier == '\r' || premier == '\n' ||
        donnees++ % 4 != 0) {
      change.append(ligne);
      continue;
    }
    // The first value is the second token of a car line, the third of any other.
    const int valeur = std::string_view("!$%^").find(premier) == std::string_view::npos ? 1 : 2;
    std::size_t place = 0;
    for (int jeton = 0; jeton <= valeur; ++jeton) {
      place = ligne.find_first_not_of(" \t", place);
      place = ligne.find_first_of(" \t\r\n", place);
    }
    change.append(ligne.substr(0, place)).append("1").append(ligne.substr(place));
  }
  return change;
}

// The three catalogues of a merge: the stock values, mine and theirs.
struct TroisCatalogues {
  Catalogue base, mien, leur;
};

std::unique_ptr<TroisCatalogues> LireTrois(const std::string& mien, const std::string& leur) {
  auto trois = std::make_unique<TroisCatalogues>();
  LireCatalogue(trois->base, DefaultHandlingText(), "");
  LireCatalogue(trois->mien, DefaultHandlingText(), mien);
  LireCatalogue(trois->leur, DefaultHandlingText(), leur);
  return trois;
}

// The merge of two mods of one grown file (as quintrel-merge does it, the write apart), beside
// reading the three catalogues it compares.
void EnregistrerFusion(int facteur, const std::string* mien, const std::string* leur) {
  benchmark::RegisterBenchmark(Nom("fusion", facteur).c_str(), [=](benchmark::State& s) {
    std::size_t changements = 0;
    for (auto _ : s) {
      auto trois = LireTrois(*mien, *leur);
      auto fusion = std::make_unique<Fusion>(Fusionner(trois->base, trois->mien, trois->leur));
      changements = fusion->changements.size() + fusion->conflits.size();
      s.PauseTiming();  // freeing is not part of merging
      fusion.reset();
      trois.reset();
      s.ResumeTiming();
    }
    // A merge that found nothing to do would measure nothing.
    if (changements == 0) s.SkipWithError("the two mods merge with no change");
    s.counters["changes"] = static_cast<double>(changements);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(Nom("plancher_fusion", facteur).c_str(), [=](benchmark::State& s) {
    for (auto _ : s) {
      auto trois = LireTrois(*mien, *leur);
      benchmark::DoNotOptimize(trois.get());
      s.PauseTiming();
      trois.reset();
      s.ResumeTiming();
    }
  })->Unit(benchmark::kMillisecond);
}

// A folder of our own for the files the writer benchmarks write.
struct Dossier {
  fs::path chemin =
      fs::temp_directory_path() / Texte({"quintrel-bench-", std::to_string(getpid())});
  Dossier() { fs::create_directories(chemin); }
  ~Dossier() {
    std::error_code ec;
    fs::remove_all(chemin, ec);
  }
};

void EnregistrerEcriture(const std::string& nom, const std::string* fichier, const Dossier* d) {
  benchmark::RegisterBenchmark(("ecriture/" + nom).c_str(), [=](benchmark::State& s) {
    const auto catalogue = CatalogueOuvert(*fichier);
    const fs::path chemin = d->chemin / ("ecriture-" + nom);
    std::size_t octets = 0;
    for (auto _ : s) {
      const ResultatEcriture r = WriteHandlingFile(*catalogue, chemin);
      if (!r.ok) s.SkipWithError(r.raison.c_str());
      octets += fs::file_size(chemin);
    }
    s.SetBytesProcessed(static_cast<std::int64_t>(octets));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ecriture_texte/" + nom).c_str(), [=](benchmark::State& s) {
    const auto catalogue = CatalogueOuvert(*fichier);
    std::size_t octets = 0;
    for (auto _ : s) octets += TexteHandling(*catalogue).size();
    s.SetBytesProcessed(static_cast<std::int64_t>(octets));
  })->Unit(benchmark::kMillisecond);
  // The save the window makes: the file read last kept as it was, only what changed written.
  benchmark::RegisterBenchmark(("ecriture_conservee/" + nom).c_str(), [=](benchmark::State& s) {
    const auto catalogue = CatalogueOuvert(*fichier);
    const fs::path chemin = d->chemin / ("conservee-" + nom);
    std::size_t octets = 0;
    for (auto _ : s) {
      const ResultatEcriture r = EcrireFichierConserve(*catalogue, chemin);
      if (!r.ok) s.SkipWithError(r.raison.c_str());
      octets += fs::file_size(chemin);
    }
    s.SetBytesProcessed(static_cast<std::int64_t>(octets));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("ecriture_texte_conserve/" + nom).c_str(), [=](benchmark::State& s) {
    const auto catalogue = CatalogueOuvert(*fichier);
    std::size_t octets = 0;
    for (auto _ : s) octets += TexteConserve(*catalogue).size();
    s.SetBytesProcessed(static_cast<std::int64_t>(octets));
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("plancher_durable/" + nom).c_str(), [=](benchmark::State& s) {
    const std::string texte = TexteHandling(*CatalogueOuvert(*fichier));
    const fs::path chemin = d->chemin / ("durable-" + nom);
    const fs::path temporaire = d->chemin / ("durable-" + nom + ".tmp");
    for (auto _ : s)
      if (!EcrireDurable(texte, temporaire, chemin)) s.SkipWithError("write failed");
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * texte.size()));
  })->Unit(benchmark::kMillisecond);
  // Copying the bytes once: what building the text is set against.
  benchmark::RegisterBenchmark(("plancher_copie/" + nom).c_str(), [=](benchmark::State& s) {
    const std::string texte = TexteHandling(*CatalogueOuvert(*fichier));
    for (auto _ : s) {
      std::string copie(texte);
      benchmark::DoNotOptimize(copie.data());
    }
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations() * texte.size()));
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // --write-inputs=DIR: the inputs of the whole-process figures, handling-xN.dat, then stop.
  if (argc == 2 && std::strncmp(argv[1], "--write-inputs=", 15) == 0) {
    for (int f : {1, 10, 100, 1000}) {
      const std::string texte = FichierAgrandi(f);
      const fs::path chemin = fs::path(argv[1] + 15) / Texte({"handling-x", std::to_string(f), ".dat"});
      std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
      if (!fichier || std::fwrite(texte.data(), 1, texte.size(), fichier) != texte.size() ||
          std::fclose(fichier) != 0)
        return 1;
    }
    return 0;
  }
  std::vector<char*> arguments;
  const OptionsBanc options = LireOptions(argc, argv, arguments);

  // Distinct vehicles only: the stock file followed by vehicles it lacks, each read once.
  // Inputs live until the end of main; the benchmarks refer to them.
  const std::vector<int> facteurs =
      options.rapide ? std::vector<int>{1, 10, 100} : std::vector<int>{1, 10, 100, 1000};
  std::vector<std::string> agrandis, noms;
  for (int f : facteurs) {
    agrandis.push_back(FichierAgrandi(f));
    noms.push_back(Texte({"x", std::to_string(f)}));
  }
  const Dossier dossier;
  for (std::size_t i = 0; i < facteurs.size(); ++i) {
    const std::size_t vehicules = static_cast<std::size_t>(facteurs[i]) * VehiculesStock();
    EnregistrerLecture(noms[i], &agrandis[i], vehicules);
  }
  for (std::size_t i = 0; i < facteurs.size(); ++i)
    EnregistrerEcriture(noms[i], &agrandis[i], &dossier);

  // Two mods of the x100 file: mine as it is grown, theirs with a quarter of its lines changed
  // (taken on the stock vehicles, conflicts on the vehicles both files add).
  const auto x100 = std::find(facteurs.begin(), facteurs.end(), 100);
  const std::string* mienFusion = nullptr;
  std::string leurFusion;
  if (x100 != facteurs.end()) {
    mienFusion = &agrandis[static_cast<std::size_t>(x100 - facteurs.begin())];
    leurFusion = QuartChange(*mienFusion);
    EnregistrerFusion(100, mienFusion, &leurFusion);
  }

  std::vector<Comparaison> comparaisons;
  for (const std::string& nom : noms) {
    const std::string quoi = Texte({"read ", nom, " vehicles"});
    comparaisons.push_back(
        {quoi, "lecture/" + nom, "plancher_jetons/" + nom, "split into tokens", 0});
    comparaisons.push_back({quoi, "lecture/" + nom, "plancher_chaines/" + nom,
                            "split, each token copied to a string", 2});
    comparaisons.push_back({quoi + " from a stream", "lecture_flux/" + nom,
                            "lecture_reference/" + nom, "peer: getline+istringstream reader", 0.5});
  }
  for (std::size_t i = 1; i < noms.size(); ++i)
    comparaisons.push_back({Texte({"growth of the read, ", noms[i], " over ", noms[i - 1]}),
                            "lecture/" + noms[i], "lecture/" + noms[i - 1],
                            "same at 1/10 the vehicles", 11});
  for (const std::string& nom : noms)
    comparaisons.push_back({Texte({"heap per vehicle, ", nom, " opened"}), "memoire/" + nom,
                            "plancher_memoire/" + nom, "file bytes per vehicle",
                            nom == "x1000" ? 4.0 : 0.0, "B/vehicle"});
  // Saving waits on the disk: these compare wall-clock times.
  for (const std::string& nom : noms) {
    const std::string vehicules = Texte({nom, " vehicles"});
    comparaisons.push_back({Texte({"save ", vehicules}), "ecriture/" + nom,
                            "plancher_durable/" + nom, "write+fsync+rename+folder fsync", 1.5, {},
                            0, true});
    comparaisons.push_back({Texte({"text of ", vehicules, " in memory"}), "ecriture_texte/" + nom,
                            "plancher_copie/" + nom, "one copy of the bytes", 5, {}, 0, true});
    comparaisons.push_back({Texte({"layout-keeping save ", vehicules}), "ecriture_conservee/" + nom,
                            "plancher_durable/" + nom, "write+fsync+rename+folder fsync", 1.5, {},
                            0, true});
    comparaisons.push_back({Texte({"layout-keeping text of ", vehicules, " in memory"}),
                            "ecriture_texte_conserve/" + nom, "plancher_copie/" + nom,
                            "one copy of the bytes", 0, {}, 0, true});
  }
  if (mienFusion)
    comparaisons.push_back({"merge two x100 files", Nom("fusion", 100), Nom("plancher_fusion", 100),
                            "read the three catalogues (stock, mine, theirs)", 0});
  return LancerEtResumer(argc, argv, options, comparaisons);
}
