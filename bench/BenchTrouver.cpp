// The find popup, offscreen: opening it over every vehicle and a keystroke that filters them,
// each beside one 60 Hz frame and beside the search alone; the list of names it searches, built
// once after a read, beside a walk of the maps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <filesystem>
#include <fstream>

#include "Dialogues.h"
#include "Document.h"
#include "Entrees.h"
#include "FenetreTrouver.h"
#include "Recherche.h"
#include "Registre.h"
#include "Resume.h"
#include "Unit1.h"

namespace fs = std::filesystem;

namespace {

void RemplacerMachine() {
  platform::registreDeTest() = [](std::string_view, std::string_view) {
    return std::optional<std::string>();
  };
  platform::seams().message = [](const platform::Message&) { return platform::Reponse::Non; };
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void Vider() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

std::vector<fs::path> fichiers;

std::unique_ptr<TForm1> Ouvrir(std::size_t i) {
  auto f = std::make_unique<TForm1>();
  f->OpenHandlingFile(fichiers[i].string());
  f->show();
  Vider();
  return f;
}

FenetreTrouver* Popup(TForm1& f) {
  return f.findChild<FenetreTrouver*>("FenetreTrouver");
}

// Ctrl+G until the popup is drawn, the list of names built once the file was shown: the popup
// shown with every row.
void BancOuverture(benchmark::State& s, std::size_t i) {
  auto f = Ouvrir(i);
  for (auto _ : s) {
    f->AllerA1Click();
    Vider();  // laid out and drawn
    s.PauseTiming();
    if (FenetreTrouver* popup = Popup(*f)) popup->close();
    Vider();
    s.ResumeTiming();
  }
}

// What a read adds once the file is shown: the list the popups share, every vehicle and anim
// group gathered and folded (the read itself, paused, as the dropped list).
void BancListe(benchmark::State& s, std::size_t i) {
  auto f = Ouvrir(i);
  Document* document = f->findChild<Document*>();
  for (auto _ : s) {
    s.PauseTiming();
    emit document->fichierLu();  // as a read does: the list dropped, its building due
    s.ResumeTiming();
    Vider();
  }
}

// The floor of the list: a walk of the four maps reading each name, nothing kept.
void BancParcours(benchmark::State& s, std::size_t i) {
  auto f = Ouvrir(i);
  Document* document = f->findChild<Document*>();
  const Catalogue& c = f->catalogue();
  for (auto _ : s) {
    s.PauseTiming();
    emit document->fichierLu();  // the same state of the caches as the list's
    Vider();
    s.ResumeTiming();
    std::size_t octets = 0;
    const auto lire = [&octets](const auto& carte) {
      for (const auto& entree : carte) octets += entree.first.size();
    };
    lire(c.Voitures);
    lire(c.Motos);
    lire(c.Avions);
    lire(c.Bateaux);
    benchmark::DoNotOptimize(octets);
  }
}

// One keystroke in the popup's text box, "ars" <-> "arso", the rows found shown again.
void BancFrappe(benchmark::State& s, std::size_t i) {
  auto f = Ouvrir(i);
  f->AllerA1Click();
  FenetreTrouver* popup = Popup(*f);
  auto* edit = popup ? popup->findChild<QLineEdit*>("EditTrouver") : nullptr;
  if (!edit) {
    s.SkipWithError("no popup");
    return;
  }
  edit->setText("ars");
  bool ajout = true;
  for (auto _ : s) {
    QKeyEvent touche(QEvent::KeyPress, ajout ? Qt::Key_O : Qt::Key_Backspace, Qt::NoModifier,
                     ajout ? QStringLiteral("o") : QString());
    QApplication::sendEvent(edit, &touche);
    s.PauseTiming();
    Vider();
    ajout = !ajout;
    s.ResumeTiming();
  }
}

// The floor of a keystroke: the search over the same names alone, no widget.
void BancRecherche(benchmark::State& s, std::size_t i) {
  auto f = Ouvrir(i);
  IndexNoms index;
  const Catalogue& c = f->catalogue();
  const auto ajouter = [&index](const auto& carte) {
    for (const auto& [nom, record] : carte) index.ajouter(nom);
  };
  ajouter(c.Voitures);
  ajouter(c.Motos);
  ajouter(c.Avions);
  ajouter(c.Bateaux);
  bool ajout = true;
  for (auto _ : s) {
    benchmark::DoNotOptimize(index.chercher(ajout ? "arso" : "ars"));
    ajout = !ajout;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  const OptionsBanc options = LireOptions(argc, argv, arguments);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  RemplacerMachine();

  const fs::path dossier =
      fs::temp_directory_path() / Texte({"quintrel-bench-trouver-", std::to_string(getpid())});
  fs::create_directories(dossier);
  DossiersPrives(dossier);
  const fs::path ancien = fs::current_path();
  fs::current_path(dossier);
  const std::vector<int> facteurs = options.rapide ? std::vector<int>{1, 100} : std::vector<int>{1, 1000};
  for (int f : facteurs) {
    fichiers.push_back(dossier / Texte({"handling-x", std::to_string(f), ".dat"}));
    std::ofstream(fichiers.back(), std::ios::binary) << FichierAgrandi(f);
  }

  using benchmark::RegisterBenchmark;
  const auto us = benchmark::kMicrosecond;
  std::vector<Comparaison> comparaisons;
  for (std::size_t i = 0; i < facteurs.size(); ++i) {
    const int f = facteurs[i];
    const std::string x = Texte({"x", std::to_string(f)});
    RegisterBenchmark(Nom("trouver_ouverture", f).c_str(), BancOuverture, i)->Unit(us);
    RegisterBenchmark(Nom("trouver_liste", f).c_str(), BancListe, i)->Unit(us);
    RegisterBenchmark(Nom("trouver_parcours", f).c_str(), BancParcours, i)->Unit(us);
    RegisterBenchmark(Nom("trouver_frappe", f).c_str(), BancFrappe, i)->Unit(us);
    RegisterBenchmark(Nom("trouver_recherche", f).c_str(), BancRecherche, i)->Unit(us);
    comparaisons.push_back({Texte({"find popup opened (Ctrl+G), ", x}), Nom("trouver_ouverture", f),
                            "", "one 60 Hz frame", 1, {}, 1.0 / 60});
    comparaisons.push_back({Texte({"names of the find popups gathered after a read, ", x}),
                            Nom("trouver_liste", f), Nom("trouver_parcours", f),
                            "a walk of the maps reading each name", f >= 1000 ? 2.0 : 0.0});
    comparaisons.push_back({Texte({"keystroke in the find popup, ", x}), Nom("trouver_frappe", f),
                            "", "one 60 Hz frame", 1, {}, 1.0 / 60});
    comparaisons.push_back({Texte({"keystroke in the find popup, ", x}), Nom("trouver_frappe", f),
                            Nom("trouver_recherche", f), "the search alone, no widget", 2});
  }

  const int statut = LancerEtResumer(argc, argv, options, comparaisons);
  fs::current_path(ancien);
  std::error_code ec;
  fs::remove_all(dossier, ec);
  return statut;
}
