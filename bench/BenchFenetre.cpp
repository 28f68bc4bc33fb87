// The main window, offscreen: start-up, a click in the vehicle list, a change of kind and the
// memory of the process, each beside a floor of plain Qt widgets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUndoStack>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <malloc.h>

#include "Catalogues.h"
#include "Changement.h"
#include "Dialogues.h"
#include "HandlingReader.h"
#include "Entrees.h"
#include "Morvanecheckbox.h"
#include "Morvaneedit.h"
#include "Morvanecombobox.h"
#include "PlancherFenetre.h"
#include "Registre.h"
#include "SuiviRecuperation.h"
#include "Resume.h"
#include "Tables.h"
#include "Texte.h"
#include "Document.h"
#include "Unit1.h"

namespace fs = std::filesystem;

namespace {

// Bytes the heap holds now, small blocks and mapped ones.
std::size_t OctetsTas() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// No registry value: the window starts with no file, as on a machine without the game. Any
// message box would mean that a benchmark went wrong.
int messages = 0;
void RemplacerMachine() {
  platform::registreDeTest() = [](std::string_view, std::string_view) {
    return std::optional<std::string>();
  };
  platform::seams().message = [](const platform::Message&) {
    ++messages;
    return platform::Reponse::Non;
  };
  // Offscreen Qt warns about what it cannot do (window positions and the like).
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// Runs what Qt has queued (repaints, deferred deletes) outside the timed part.
void Vider() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

std::unique_ptr<TForm1> Demarrer(const fs::path* fichier) {
  // Windows of earlier benchmarks were never closed: their recovery files are not to be offered.
  if (const char* etat = std::getenv("XDG_STATE_HOME")) {
    std::error_code ec;
    fs::remove_all(fs::path(etat) / "quintrel", ec);
  }
  auto f = std::make_unique<TForm1>();
  if (fichier) f->OpenHandlingFile(fichier->string());
  return f;
}

// A control of the window by its object name (looked up once per call, outside what is timed
// where it matters).
template <class T>
T* Controle(TForm1& f, const char* nom) {
  return f.findChild<T*>(nom);
}

void ChoisirType(TForm1& f, int sorte) {
  auto* arbre = Controle<QTreeWidget>(f, "TreeView1");
  QTreeWidgetItem* noeud = arbre->topLevelItem(sorte);
  {
    const QSignalBlocker bloque(arbre);
    arbre->setCurrentItem(noeud);
  }
  f.TreeView1Change(noeud);
}

void ChoisirLigne(TForm1& f, int ligne) {
  auto* liste = Controle<QListView>(f, "ListBox1");
  liste->setCurrentIndex(liste->model()->index(ligne, 0));
}

// The row of a vehicle in the list.
int Ligne(TForm1& f, const QString& nom) {
  const QAbstractItemModel* modele = Controle<QListView>(f, "ListBox1")->model();
  const auto trouves = modele->match(modele->index(0, 0), Qt::DisplayRole, nom, 1,
                                     Qt::MatchExactly | Qt::MatchCaseSensitive);
  return trouves.isEmpty() ? -1 : trouves.front().row();
}

// Names of the edits a vehicle of this kind binds: the common pages and the kind's own page.
std::vector<QString> EditsLies(int sorte) {
  const Enregistrement propre[] = {Enregistrement::Caisse, Enregistrement::Moto,
                                   Enregistrement::Avion, Enregistrement::Bateau};
  std::vector<QString> noms;
  for (const PageChamps& page : PagesVehicule())
    if (page.enregistrement == Enregistrement::Caisse || page.enregistrement == propre[sorte])
      for (const GroupeChamps& g : page.groupes)
        for (const LigneChamp& l : g.lignes) noms.push_back(l.controle);
  return noms;
}

// What the window shows now, read back from its controls.
Affichage Capturer(TForm1& f, int sorte) {
  Affichage a;
  a.nom = Controle<QLineEdit>(f, "EditID")->text();
  for (const QString& nom : EditsLies(sorte))
    a.textes.emplace_back(nom, f.findChild<QLineEdit*>(nom)->text());
  static const QRegularExpression flag("^(ModelFlag|HandlingFlag)[1-8][1248]$");
  for (TMorvaneCheckBox* c : f.findChildren<TMorvaneCheckBox*>())
    if (flag.match(c->objectName()).hasMatch())
      a.coches.emplace_back(c->objectName(), c->isChecked());
  a.groupe = Controle<TMorvaneComboBox>(f, "ComboAnimationGroupCaisse")->currentIndex();
  return a;
}

// Names listed for a kind, as the list shows them.
QStringList NomsListes(TForm1& f, int sorte) {
  ChoisirType(f, sorte);
  QStringList noms;
  const QAbstractItemModel* modele = Controle<QListView>(f, "ListBox1")->model();
  for (int i = 0; i < modele->rowCount(); ++i) noms << modele->index(i, 0).data().toString();
  return noms;
}

struct Donnees {
  fs::path dossier;
  std::vector<int> facteurs;
  std::vector<fs::path> fichiers;  // the game's file at each factor
  std::shared_ptr<const ArbreFenetre> arbre;
  std::string ecartArbre;  // why the floor tree differs from the window, if it does
  std::vector<QStringList> voitures, motos;  // names per factor
  std::vector<Affichage> premieres;          // first car shown per factor
  Affichage clics[2][2];                     // [cars, flying vehicles][row 0, row 1] at x1
};
Donnees donnees;

std::string Ecart(const std::map<QString, int>& a, const std::map<QString, int>& b) {
  std::string ecart;
  for (const auto& [classe, n] : a)
    if (b.count(classe) == 0 || b.at(classe) != n)
      ecart += classe.toStdString() + " " + std::to_string(n) + " vs " +
               std::to_string(b.count(classe) ? b.at(classe) : 0) + "; ";
  for (const auto& [classe, n] : b)
    if (a.count(classe) == 0) ecart += classe.toStdString() + " 0 vs " + std::to_string(n) + "; ";
  return ecart;
}

void Preparer() {
  {
    auto modele = Demarrer(nullptr);
    donnees.arbre = Decrire(*modele);
    auto copie = Construire(*donnees.arbre);
    donnees.ecartArbre = Ecart(Recensement(*modele), Recensement(*copie));
  }
  for (std::size_t i = 0; i < donnees.fichiers.size(); ++i) {
    auto f = Demarrer(&donnees.fichiers[i]);
    donnees.premieres.push_back(Capturer(*f, 0));
    donnees.motos.push_back(NomsListes(*f, 1));
    donnees.voitures.push_back(NomsListes(*f, 0));
    if (i != 0) continue;
    const int sortes[2] = {0, 2};
    for (int k = 0; k < 2; ++k) {
      ChoisirType(*f, sortes[k]);
      for (int ligne = 0; ligne < 2; ++ligne) {
        ChoisirLigne(*f, ligne);
        f->ListBox1Click();
        donnees.clics[k][ligne] = Capturer(*f, sortes[k]);
      }
    }
  }
  Vider();
}

bool VerifierArbre(benchmark::State& s) {
  if (donnees.ecartArbre.empty()) return true;
  s.SkipWithError(("floor tree differs from the window: " + donnees.ecartArbre).c_str());
  return false;
}

bool SansMessage(benchmark::State& s) {
  if (messages == 0) return true;
  s.SkipWithError("a message box was shown");
  return false;
}

void BancDemarrage(benchmark::State& s, const fs::path* fichier) {
  for (auto _ : s) {
    auto f = Demarrer(fichier);
    s.PauseTiming();
    f.reset();
    Vider();
    s.ResumeTiming();
  }
  SansMessage(s);
}

// The floor of an open: the same bytes, already in memory, read into the records of a stock
// catalogue, and nothing else (no file, no window, no guard).
void BancLectureSeule(benchmark::State& s, const fs::path* fichier) {
  std::string octets;
  {
    std::ifstream entree(*fichier, std::ios::binary);
    octets.assign(std::istreambuf_iterator<char>(entree), {});
  }
  for (auto _ : s) {
    s.PauseTiming();
    auto catalogue = CatalogueStock();
    s.ResumeTiming();
    ReadHandlingText(*catalogue, std::string_view(octets), ModeLecture::Valeurs);
    s.PauseTiming();
    catalogue.reset();
    s.ResumeTiming();
  }
}

void BancPlancherArbre(benchmark::State& s, int facteur) {
  if (!VerifierArbre(s)) return;
  for (auto _ : s) {
    auto fenetre = Construire(*donnees.arbre);
    if (facteur >= 0) {
      RemplirListe(*fenetre->findChild<QListView*>("ListBox1"), donnees.voitures[facteur]);
      const Affichage& premiere = donnees.premieres[facteur];
      PlancherClic(*fenetre, premiere).afficher(premiere);
    }
    s.PauseTiming();
    fenetre.reset();
    Vider();
    s.ResumeTiming();
  }
}

// Clicks go back and forth between the two vehicles of the floor, whatever the list holds
// (added vehicles copy the stock values, so the rows next to each other may show the same).
void BancClic(benchmark::State& s, std::size_t facteur, int k) {
  auto f = Demarrer(&donnees.fichiers[facteur]);
  f->show();
  ChoisirType(*f, k == 0 ? 0 : 2);
  Vider();
  const int lignes[2] = {Ligne(*f, donnees.clics[k][0].nom), Ligne(*f, donnees.clics[k][1].nom)};
  if (lignes[0] < 0 || lignes[1] < 0) {
    s.SkipWithError("the vehicles of the floor are not listed");
    return;
  }
  int i = 1;
  ChoisirLigne(*f, lignes[i]);
  for (auto _ : s) {
    f->ListBox1Click();
    s.PauseTiming();
    Vider();
    i ^= 1;
    ChoisirLigne(*f, lignes[i]);
    s.ResumeTiming();
  }
  SansMessage(s);
}

void BancPlancherClic(benchmark::State& s, int k) {
  if (!VerifierArbre(s)) return;
  auto fenetre = Construire(*donnees.arbre);
  fenetre->show();
  PlancherClic clic(*fenetre, donnees.clics[k][0]);
  Vider();
  int ligne = 1;
  for (auto _ : s) {
    clic.afficher(donnees.clics[k][ligne]);
    s.PauseTiming();
    Vider();
    ligne ^= 1;
    s.ResumeTiming();
  }
}

// From bikes to cars: the list is filled with every plain car and the first one is shown.
void BancType(benchmark::State& s, std::size_t facteur) {
  auto f = Demarrer(&donnees.fichiers[facteur]);
  f->show();
  Vider();
  for (auto _ : s) {
    s.PauseTiming();
    ChoisirType(*f, 1);
    Vider();
    s.ResumeTiming();
    ChoisirType(*f, 0);
  }
  SansMessage(s);
}

// The least Qt must do to go from the bikes' pages to the cars': take the bike page out, fill the
// list and show the first car.
void BancPlancherType(benchmark::State& s, std::size_t facteur) {
  if (!VerifierArbre(s)) return;
  auto fenetre = Construire(*donnees.arbre);
  fenetre->show();
  auto* liste = fenetre->findChild<QListView*>("ListBox1");
  auto* pages = fenetre->findChild<QTabWidget*>("PageControl1");
  std::map<QString, std::pair<QWidget*, QString>> parNom;
  while (pages->count() > 0) {
    parNom[pages->widget(0)->objectName()] = {pages->widget(0), pages->tabText(0)};
    pages->removeTab(0);
  }
  for (const char* nom : {"TabSheetGeneral", "TabSheetSuspensions", "TabSheetMoto", "TabSheet3",
                          "TabSheet4", "TabSheetAnimGroup"})
    pages->addTab(parNom.at(nom).first, parNom.at(nom).second);
  const auto [moto, titreMoto] = parNom.at("TabSheetMoto");
  const Affichage& premiere = donnees.premieres[facteur];
  PlancherClic clic(*fenetre, premiere);
  Vider();
  for (auto _ : s) {
    s.PauseTiming();
    pages->insertTab(2, moto, titreMoto);
    RemplirListe(*liste, donnees.motos[facteur]);
    Vider();
    s.ResumeTiming();
    pages->removeTab(pages->indexOf(moto));
    pages->setCurrentIndex(0);
    RemplirListe(*liste, donnees.voitures[facteur]);
    clic.afficher(premiere);
  }
}

// One keystroke in the mass edit of the first car, alternately a digit added (the car becomes
// changed) and taken away (it is back to its defaults). Without marks, the window's own
// connection to the document (the marks' re-check) is cut: the floor is the same keystroke with
// only the edit's binding, its step and colour behind it.
void BancFrappe(benchmark::State& s, std::size_t facteur, bool marques) {
  auto f = Demarrer(&donnees.fichiers[facteur]);
  f->show();
  ChoisirType(*f, 0);
  ChoisirLigne(*f, 0);
  f->ListBox1Click();
  auto* edit = Controle<QLineEdit>(*f, "EditfMass");
  if (!marques) QObject::disconnect(f->findChild<Document*>(), nullptr, f.get(), nullptr);
  edit->setFocus();
  edit->end(false);
  Vider();
  bool ajout = true;
  for (auto _ : s) {
    QKeyEvent touche(QEvent::KeyPress, ajout ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                     ajout ? QStringLiteral("1") : QString());
    QApplication::sendEvent(edit, &touche);
    s.PauseTiming();
    Vider();
    ajout = !ajout;
    s.ResumeTiming();
  }
  SansMessage(s);
}

// A keystroke with the recovery file kept up to date. Every `parEcriture` keystrokes, what the
// tracker's timer does on the window's thread is timed too: the changed values gathered and
// handed to the writer thread. The timer writes at most once per SuiviRecuperation::kDelaiMs,
// so a fast typist (10 keystrokes a second) gets one write per 5 keystrokes, and the writer
// thread is done with the disk long before the next one: the loop, which types far faster,
// waits for it outside the timed part. 1 is the worst case, a write after every keystroke;
// -1 times the keystroke alone (the timer's own writes come between iterations, untimed).
// 0: the floor, the same keystroke with the tracker cut from the document.
constexpr int kFrappesParEcriture = 10 * SuiviRecuperation::kDelaiMs / 1000;

void BancFrappeRecuperation(benchmark::State& s, std::size_t facteur, int parEcriture) {
  auto f = Demarrer(&donnees.fichiers[facteur]);
  f->show();
  ChoisirType(*f, 0);
  ChoisirLigne(*f, 0);
  f->ListBox1Click();
  auto* edit = Controle<QLineEdit>(*f, "EditfMass");
  auto* suivi = Controle<SuiviRecuperation>(*f, "SuiviRecuperation");
  if (parEcriture == 0) QObject::disconnect(f->findChild<Document*>(), nullptr, suivi, nullptr);
  edit->setFocus();
  edit->end(false);
  Vider();
  bool ajout = true;
  int frappes = 0;
  for (auto _ : s) {
    QKeyEvent touche(QEvent::KeyPress, ajout ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                     ajout ? QStringLiteral("1") : QString());
    QApplication::sendEvent(edit, &touche);
    const bool ecriture = parEcriture > 0 && ++frappes % parEcriture == 0;
    if (ecriture) suivi->deposer();
    s.PauseTiming();
    if (ecriture) suivi->attendre();
    Vider();
    ajout = !ajout;
    s.ResumeTiming();
  }
  suivi->ecrireMaintenant();
  SansMessage(s);
}

// Undo and redo in a long session: 10,000 steps on the stock file, alternately on the mass and
// the drag of the first car, then one undo and one redo of the step on top per iteration. The
// floor sets the same two values with the stack bypassed and shows them in the edit.
constexpr int kPasHistorique = 10000;

void BancHistorique(benchmark::State& s, bool pile) {
  auto f = Demarrer(&donnees.fichiers[0]);
  f->show();
  ChoisirType(*f, 0);
  ChoisirLigne(*f, 0);
  f->ListBox1Click();
  auto* document = f->findChild<Document*>();
  auto* masse = Controle<TMorvaneEdit>(*f, "EditfMass");
  CAISSE& caisse = *const_cast<CAISSE*>(f->caisseAffichee());
  const std::size_t avant = OctetsTas();
  for (int i = 0; i < kPasHistorique; ++i) {
    TexteCompact& champ = i % 2 ? caisse.fDragMult.valeur : caisse.fMass.valeur;
    document->ecrire(champ, std::to_string(i), {&caisse, i % 2}, false, QString::fromUtf8("pas"));
  }
  const std::size_t apres = OctetsTas();
  Vider();
  const std::string ancienne = std::to_string(kPasHistorique - 3), nouvelle =
                                                                       std::to_string(kPasHistorique - 1);
  for (auto _ : s) {
    if (pile) {
      document->pile()->undo();
      document->pile()->redo();
    } else {
      caisse.fDragMult.valeur = ancienne;
      masse->Rafraichir();
      caisse.fDragMult.valeur = nouvelle;
      masse->Rafraichir();
    }
    s.PauseTiming();
    Vider();
    s.ResumeTiming();
  }
  s.counters["B/step"] = static_cast<double>(apres - avant) / kPasHistorique;
  SansMessage(s);
}

// Ctrl+S in the window: the values checked, the text built and written through a new file,
// flushed and renamed over, the document's fingerprint and references taken again, the shown
// vehicle shown again. One value is changed between saves, untimed, as a person would.
void BancEnregistrement(benchmark::State& s, std::size_t facteur) {
  const fs::path chemin = donnees.dossier / Texte({"enregistre-x", std::to_string(facteur), ".dat"});
  fs::copy_file(donnees.fichiers[facteur], chemin, fs::copy_options::overwrite_existing);
  auto f = Demarrer(&chemin);
  f->show();
  Vider();
  auto* document = f->findChild<Document*>();
  CAISSE& caisse = *const_cast<CAISSE*>(f->caisseAffichee());
  int n = 0;
  for (auto _ : s) {
    s.PauseTiming();
    document->ecrire(caisse.fMass.valeur, std::to_string(1000 + n++ % 2), {&caisse, 0}, false,
                     QString::fromUtf8("pas"));
    Vider();
    s.ResumeTiming();
    f->Sauvegarder1Click();
  }
  if (document->nonEnregistre()) s.SkipWithError("the save did not take");
  SansMessage(s);
}

void BancPlancherEnregistrement(benchmark::State& s, std::size_t facteur) {
  std::string texte;
  {
    std::ifstream entree(donnees.fichiers[facteur], std::ios::binary);
    texte.assign(std::istreambuf_iterator<char>(entree), {});
  }
  const fs::path chemin = donnees.dossier / Texte({"durable-x", std::to_string(facteur), ".dat"});
  const fs::path temporaire = donnees.dossier / Texte({"durable-x", std::to_string(facteur), ".tmp"});
  for (auto _ : s)
    if (!EcrireDurable(texte, temporaire, chemin)) s.SkipWithError("write failed");
}

// A large step undone and done again: fMass of every car times 1.1 as one step (as the table's
// "Multiplier par ..." does), with the window and its lists following. The floor sets the same
// values in place, back and forth, with nothing told.
struct GrandPas {
  std::vector<TexteCompact*> champs;
  std::vector<std::string> avant, apres;
};

GrandPas PreparerGrandPas(Catalogue& catalogue) {
  GrandPas p;
  for (auto& [nom, caisse] : catalogue.Voitures) {
    p.champs.push_back(&caisse->fMass.valeur);
    p.avant.push_back(caisse->fMass.valeur);
    p.apres.push_back(std::to_string(std::stod(caisse->fMass.valeur.str()) * 1.1));
  }
  return p;
}

void BancGrandPas(benchmark::State& s, std::size_t facteur, bool refaire) {
  auto f = Demarrer(&donnees.fichiers[facteur]);
  f->show();
  Vider();
  auto* document = f->findChild<Document*>();
  GrandPas p = PreparerGrandPas(document->catalogue());
  std::vector<Ecriture> ecritures;
  std::size_t i = 0;
  for (auto& [nom, caisse] : document->catalogue().Voitures)
    ecritures.push_back(Ecriture::DeTexte(caisse->fMass.valeur, p.apres[i++], {caisse, 0}));
  document->appliquer(QString::fromUtf8("Multiplier"), std::move(ecritures));
  Vider();
  for (auto _ : s) {
    if (!refaire) document->pile()->undo();
    s.PauseTiming();
    Vider();
    if (refaire) document->pile()->undo();
    if (!refaire) document->pile()->redo();
    Vider();
    s.ResumeTiming();
    if (refaire) document->pile()->redo();
  }
  s.counters["cells"] = static_cast<double>(p.champs.size());
  SansMessage(s);
}

void BancPlancherGrandPas(benchmark::State& s, std::size_t facteur) {
  auto catalogue = CatalogueOuvert([facteur] {
    std::ifstream entree(donnees.fichiers[facteur], std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(entree), {});
  }());
  GrandPas p = PreparerGrandPas(*catalogue);
  bool apres = false;
  for (auto _ : s) {
    const auto& valeurs = apres ? p.avant : p.apres;
    for (std::size_t i = 0; i < p.champs.size(); ++i) *p.champs[i] = valeurs[i];
    apres = !apres;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  const OptionsBanc options = LireOptions(argc, argv, arguments);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  RemplacerMachine();

  // A folder of our own as the current directory: no preview picture is found there.
  donnees.dossier =
      fs::temp_directory_path() / Texte({"quintrel-bench-", std::to_string(getpid())});
  fs::create_directories(donnees.dossier);
  DossiersPrives(donnees.dossier);
  const fs::path ancien = fs::current_path();
  fs::current_path(donnees.dossier);
  donnees.facteurs = options.rapide ? std::vector<int>{1, 10, 100} : std::vector<int>{1, 10, 100, 1000};
  for (int f : donnees.facteurs) {
    donnees.fichiers.push_back(donnees.dossier / Texte({"handling-x", std::to_string(f), ".dat"}));
    std::ofstream(donnees.fichiers.back(), std::ios::binary) << FichierAgrandi(f);
  }
  Preparer();

  using benchmark::RegisterBenchmark;
  const auto ms = benchmark::kMillisecond;
  RegisterBenchmark("demarrage", BancDemarrage, nullptr)->Unit(ms);
  RegisterBenchmark("plancher_arbre", BancPlancherArbre, -1)->Unit(ms);
  std::vector<Comparaison> comparaisons = {
      {"window built, no file (in process, warm)", "demarrage", "plancher_arbre",
       "same widget tree, plain Qt", 1.3}};
  const char* sortes[2] = {"voitures", "helicos"};
  const char* libelles[2] = {"car", "flying vehicle"};
  for (int k = 0; k < 2; ++k)
    RegisterBenchmark(Texte({"plancher_clic/", sortes[k]}).c_str(), BancPlancherClic, k)->Unit(ms);
  for (std::size_t i = 0; i < donnees.facteurs.size(); ++i) {
    const int f = donnees.facteurs[i];
    const std::string x = Texte({"x", std::to_string(f)});
    RegisterBenchmark(Nom("demarrage_ouvert", f).c_str(), BancDemarrage, &donnees.fichiers[i])
        ->Unit(ms);
    RegisterBenchmark(Nom("plancher_arbre_liste", f).c_str(), BancPlancherArbre,
                      static_cast<int>(i))
        ->Unit(ms);
    // The goal is for the stock-size file; the larger ones show how start-up grows.
    comparaisons.push_back({Texte({"window built with the file, ", x, " (in process, warm)"}),
                            Nom("demarrage_ouvert", f), Nom("plancher_arbre_liste", f),
                            "tree + list filled + texts set", f == 1 ? 1.3 : 0});
    RegisterBenchmark(Nom("lecture_seule", f).c_str(), BancLectureSeule, &donnees.fichiers[i])
        ->Unit(ms);
    // What opening costs beyond the read itself: the file read from disk, the guard's reference,
    // the list and the first vehicle shown. The goal is for the largest file.
    comparaisons.push_back({Texte({"window built with the file, ", x, " (in process, warm)"}),
                            Nom("demarrage_ouvert", f), Nom("lecture_seule", f),
                            "its bytes read into records", f == 1000 ? 1.5 : 0.0});
  }
  for (int k = 0; k < 2; ++k) {
    for (std::size_t i = 0; i < donnees.facteurs.size(); ++i) {
      const int f = donnees.facteurs[i];
      const std::string nom = Texte({"clic/", sortes[k], "/x", std::to_string(f)});
      RegisterBenchmark(nom.c_str(), BancClic, i, k)->Unit(benchmark::kMicrosecond);
      const std::string mesure = Texte({"ListBox1Click, ", libelles[k], ", x", std::to_string(f)});
      comparaisons.push_back(
          {mesure, nom, Texte({"plancher_clic/", sortes[k]}), "same texts and ticks, plain Qt", 2});
      if (f == donnees.facteurs.back())
        comparaisons.push_back({mesure, nom, "", "one 60 Hz frame", 1, {}, 1.0 / 60});
    }
  }
  // A keystroke with the marks at the largest catalogue of the fast run (x100) and beyond.
  for (std::size_t i = 0; i < donnees.facteurs.size(); ++i) {
    const int f = donnees.facteurs[i];
    if (f < 100) continue;
    const auto us = benchmark::kMicrosecond;
    RegisterBenchmark(Nom("frappe", f).c_str(), BancFrappe, i, true)->Unit(us);
    RegisterBenchmark(Nom("plancher_frappe", f).c_str(), BancFrappe, i, false)->Unit(us);
    const std::string mesure = Texte({"keystroke with the list marks, x", std::to_string(f)});
    comparaisons.push_back(
        {mesure, Nom("frappe", f), Nom("plancher_frappe", f), "same keystroke, no marks", 3});
    comparaisons.push_back({mesure, Nom("frappe", f), "", "one 60 Hz frame", 0.1, {}, 1.0 / 60});
    const std::string x = Texte({", x", std::to_string(f)});
    const struct {
      const char* nom;
      int parEcriture;
      std::string mesure;
      double objectif;
    } recuperations[] = {
        {"recuperation", -1, "keystroke, recovery on, its writes untimed", 1.1},
        {"recuperation_ecritures", kFrappesParEcriture,
         Texte({"keystroke, recovery on, a write per ", std::to_string(kFrappesParEcriture),
                " keystrokes"}),
         1.1},
        {"recuperation_chaque_frappe", 1, "keystroke, recovery on, a write per keystroke", 0},
    };
    RegisterBenchmark(Nom("plancher_recuperation", f).c_str(), BancFrappeRecuperation, i, 0)
        ->Unit(us);
    for (const auto& r : recuperations) {
      RegisterBenchmark(Nom(r.nom, f).c_str(), BancFrappeRecuperation, i, r.parEcriture)->Unit(us);
      comparaisons.push_back({r.mesure + x, Nom(r.nom, f), Nom("plancher_recuperation", f),
                              "same keystroke, recovery off", r.objectif});
    }
  }
  for (std::size_t i = 0; i < donnees.facteurs.size(); ++i) {
    const int f = donnees.facteurs[i];
    RegisterBenchmark(Nom("type", f).c_str(), BancType, i)->Unit(ms);
    RegisterBenchmark(Nom("plancher_type", f).c_str(), BancPlancherType, i)->Unit(ms);
    comparaisons.push_back({Texte({"switch bikes -> cars, x", std::to_string(f)}), Nom("type", f),
                            Nom("plancher_type", f), "bike page out, list filled, texts set", 2});
  }
  // Filling the list with every car is most of the switch; at x1000 it must stay under 20 ms.
  if (donnees.facteurs.back() == 1000)
    comparaisons.push_back({"switch bikes -> cars, x1000", Nom("type", 1000), "", "20 ms", 1, {},
                            0.020});
  for (std::size_t i = 1; i < donnees.facteurs.size(); ++i) {
    const int f0 = donnees.facteurs[i - 1], f = donnees.facteurs[i];
    const std::string pas = Texte({"x", std::to_string(f), " over x", std::to_string(f0)});
    comparaisons.push_back({Texte({"growth of the switch, ", pas}), Nom("type", f), Nom("type", f0),
                            "same at 1/10 the vehicles", 12});
    comparaisons.push_back({Texte({"growth of the floor, ", pas}), Nom("plancher_type", f),
                            Nom("plancher_type", f0), "same at 1/10 the vehicles"});
  }

  for (std::size_t i = 0; i < donnees.facteurs.size(); ++i) {
    const int f = donnees.facteurs[i];
    const std::string x = Texte({"x", std::to_string(f)});
    RegisterBenchmark(Nom("enregistrement", f).c_str(), BancEnregistrement, i)
        ->Unit(ms)
        ->UseRealTime();
    RegisterBenchmark(Nom("plancher_enregistrement", f).c_str(), BancPlancherEnregistrement, i)
        ->Unit(ms)
        ->UseRealTime();
    comparaisons.push_back({Texte({"Ctrl+S in the window, ", x, " (in process)"}),
                            Nom("enregistrement", f), Nom("plancher_enregistrement", f),
                            "write+fsync+rename+folder fsync", 1.5, {}, 0, true});
    if (f < 100) continue;
    RegisterBenchmark(Nom("defaire_grand_pas", f).c_str(), BancGrandPas, i, false)->Unit(ms);
    RegisterBenchmark(Nom("refaire_grand_pas", f).c_str(), BancGrandPas, i, true)->Unit(ms);
    RegisterBenchmark(Nom("plancher_grand_pas", f).c_str(), BancPlancherGrandPas, i)->Unit(ms);
    for (const char* quoi : {"defaire", "refaire"})
      comparaisons.push_back(
          {Texte({quoi[0] == 'd' ? "undo" : "redo", " of fMass x1.1 on every car, ", x}),
           Nom(Texte({quoi, "_grand_pas"}).c_str(), f), Nom("plancher_grand_pas", f),
           "same values set in place, nothing told"});
  }

  RegisterBenchmark("historique", BancHistorique, true)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("plancher_historique", BancHistorique, false)->Unit(benchmark::kMicrosecond);
  comparaisons.push_back({"undo + redo, 10,000 steps in the history", "historique",
                          "plancher_historique", "same values set without the stack, shown"});
  comparaisons.push_back({"undo + redo, 10,000 steps in the history", "historique", "",
                          "one 60 Hz frame", 1, {}, 1.0 / 60});
  const int statut = LancerEtResumer(argc, argv, options, comparaisons);
  fs::current_path(ancien);
  std::error_code ec;
  fs::remove_all(donnees.dossier, ec);
  return statut;
}
