#include "Texte.h"

#include "Cp1252.h"

namespace platform {

QString VersQString(const std::string& octets) {
  // One character per byte, written in place: appending them one by one cost ten times more.
  QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
  QChar* ecrit = texte.data();
  for (char c : octets)
    *ecrit++ = QChar(static_cast<char16_t>(UnicodeDepuisCp1252(static_cast<unsigned char>(c))));
  return texte;
}

std::string DepuisQString(const QString& texte) {
  std::string octets;
  octets.reserve(static_cast<std::size_t>(texte.size()));
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte.at(i);
    if (c.isHighSurrogate() && i + 1 < texte.size() && texte.at(i + 1).isLowSurrogate()) {
      ++i;  // one character outside the BMP, one '?'
      octets += '?';
    } else if (c.isSurrogate()) {
      octets += '?';
    } else {
      octets += Cp1252DepuisUnicode(c.unicode()).value_or('?');
    }
  }
  return octets;
}

}  // namespace platform
