#pragma once
#include <QString>
#include <cstdint>
#include <string>

class Document;
class QWidget;

// What a kept recovery file holds, as the question about it says it.
QString QuestionRecuperation(const std::string& nomFichier, std::size_t valeurs,
                             std::int64_t date, bool changeSurDisque);

// Offers back the recovery files of the document's file that no running program holds, one
// question each: "Récupérer" applies its values as one step (the document is then unsaved)
// and removes it, "Plus tard" keeps it for the next time, "Supprimer" removes it. A recovery
// file that cannot be read, or whose file no longer exists, is said and put aside (also when
// no file is open). Returns whether values were applied.
bool ProposerRecuperations(QWidget* parent, Document& document);

// Saves written in place that were interrupted (safety copies left behind): rolled back, and
// the person told what was done in one message.
void RetablirEnregistrementsInterrompus(QWidget* parent);
