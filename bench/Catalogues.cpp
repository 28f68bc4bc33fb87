/*
 * Builds catalogues: a stock one read from the default handling text, and an opened one that reads
 * a file's values over the stock, then attaches car records.
 */
#include "Catalogues.h"

#include "Unit2.h"

std::unique_ptr<Catalogue> CatalogueStock() {
  auto catalogue = std::make_unique<Catalogue>();
  ReadHandlingText(*catalogue, DefaultHandlingText(), ModeLecture::Defauts);
  return catalogue;
}

std::unique_ptr<Catalogue> CatalogueOuvert(std::string_view fichier) {
  auto catalogue = CatalogueStock();
  ReadHandlingText(*catalogue, fichier, ModeLecture::Valeurs);
  AttachCarRecords(*catalogue);
  return catalogue;
}
