/*
 * Turns a registry record's fields into a table with headings and sends it to the text preview,
 * and hands text files to the text viewer.
 */
#include "printing/registry_record_print.h"

#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"

#include <algorithm>

namespace qo {

TabellaTesto TabellaStampaRecord(const TabellaTesto& campi) {
  TabellaTesto stampa;
  // At least three columns keep the headings whole: with campi.colonne at 2 the loop still asks
  // Cella for a third column.
  stampa.colonne = std::max(3, campi.colonne);
  QStringList titoli = {QStringLiteral("N."), QStringLiteral("Nome Campo"),
                        QStringLiteral("Valore")};
  while (titoli.size() < stampa.colonne) titoli << QString();
  // One row more than the fields, for the headings.
  stampa.righe.reserve(std::size_t(campi.NumeroRighe()) + 1);
  stampa.righe.push_back(titoli);
  for (int r = 0; r < campi.NumeroRighe(); ++r) {
    QStringList riga;
    for (int k = 0; k < stampa.colonne; ++k) riga << campi.Cella(k, r);
    stampa.righe.push_back(riga);
  }
  return stampa;
}

void AnteprimaGrigliaRecord(const TabellaTesto& campi, const QString& titolo, const QString& note) {
  QString maschera;
  StampaTesto(TabellaStampaRecord(campi), 0, 0, -1, 0, -1, 0, Colonne({0, 1, 2}), InsiemeColonne(),
              InsiemeColonne(), false, maschera, titolo, note);
}

void MostraTestoRtf(const QString& titolo, const QString& nomeFile, int flag) {
  ApriEditorTesto(titolo, nomeFile, flag != 0, false, true);
}

}  // namespace qo
