#pragma once
#include <QString>
#include <QStringList>

// The files opened or saved last, most recent first, full paths, kept in the settings.
constexpr int kNombreRecents = 8;

// `liste` with `chemin` first and nowhere else, cut to kNombreRecents.
QStringList AvecRecent(QStringList liste, const QString& chemin);

QStringList LireRecents();
void EcrireRecents(const QStringList& liste);
// `chemin` was opened or saved: first of the list, and its folder is where dialogs start.
// Whether the list changed (a save of the file already first changes nothing, writes nothing).
bool NoterRecent(const QString& chemin);
// The folder of the last file opened or saved, ending with a separator; empty when none.
QString DernierDossier();
