/*
 * Reads the saved versions of a document's rows from its history file, turns each into a line of
 * texts, filters those lines and copies them back into the rows grid. The lines follow the grid's
 * column positions moved one to the right, because two cells, the save and row number and the time
 * stamp, come first. Those positions come from PosColonnaDettaglio, which ImpostaColonneDettaglio
 * must have set beforehand. Loading and copying call it themselves; the headings do not.
 */
#include "document_lines/editor/row_history.h"

#include "document_lines/grid/column_positions.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users_file.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "registry/services/menu_names.h"
#include "registry/tables/row_column_labels.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"

#include <cmath>
#include <cstring>

namespace qo {

namespace {

// Category kinds of the four category columns.
constexpr int TipiCategoria[] = {6, 3, 4, 5};
// Records read at once from the history file.
constexpr qint64 BloccoStorico = 512;

QString NumeroArrotondato(int codice, double valore) {
  QString testo;
  ArrotondaFormatta(valore, codice, true, testo);
  return testo;
}

// The lowest byte comes first in the file, so the bytes 01 00 00 00 give 1 and FF FF FF FF give
// -1. Going through unsigned char stops a byte above 127 from spreading its sign over the others.
std::int32_t LeggiI32(const char* dati) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(dati[i]);
  return static_cast<std::int32_t>(v);
}

}  // namespace

// The added 1 makes room for the second leading cell: what stands in grid column 1 is cell 2 of a
// history line.
int PosizioneStorico(int k) {
  return PosColonnaDettaglio[k] + 1;
}

QStringList IntestazioniStorico() {
  QStringList titoli(ColonneStorico);
  titoli[0] = QStringLiteral("S-R");
  titoli[1] = QStringLiteral("del");
  const QString nomi[] = {QStringLiteral("Codice"),
                          QStringLiteral("Descrizione"),
                          QStringLiteral("Q.tà"),
                          QStringLiteral("Sc %"),
                          QStringLiteral("Prezzo"),
                          QStringLiteral("Importo"),
                          QStringLiteral("IVA"),
                          QStringLiteral("UM"),
                          EtichettaColonnaColli(QStringLiteral("Consegnato"), QString())};
  for (int k = 1; k <= 9; ++k) titoli[PosizioneStorico(k)] = nomi[k - 1];
  // Items 10 to 13 are the categories, in the order of TipiCategoria, which the loading code
  // follows too.
  for (int k = 10; k <= 13; ++k)
    titoli[PosizioneStorico(k)] = NomeTipoCategoria(TipiCategoria[k - 10]);
  titoli[PosizioneStorico(14)] = QStringLiteral("Costo");
  // Items 15 to 26 are the additional columns, whose names count from 1: item 15 takes name 1 and
  // item 26 takes name 12.
  for (int k = 15; k <= 26; ++k) titoli[PosizioneStorico(k)] = NomeColonnaAgg[k - 14];
  titoli[ColonnaStoricoDistinta] = QStringLiteral("D.Base");
  return titoli;
}

QString TestoTimbroStorico(int timbro) {
  // A stamp of zero or more is a plain date code without a time.
  if (timbro >= 0) return CodiceDataInTesto(timbro);
  // A negative stamp counts 9000ths of a day, 9.6 seconds each; the whole days give the date and
  // the fraction the time. For -13500, s is 1.5, so the date key is 1000001 and the time 43200
  // seconds, 12:00:00.
  const double s = -static_cast<double>(timbro) / 9000.0;
  const int chiave = static_cast<int>(std::floor(s)) + 1000000;
  const int secondi = static_cast<int>(std::lround((s - std::floor(s)) * 86400.0)) % 86400;
  return CodiceDataInTesto(chiave) + QLatin1Char(' ') +
         QTime(0, 0).addSecs(secondi).toString(QStringLiteral("HH:mm:ss"));
}

RigheStorico CaricaStoricoDettaglio(const Documento& doc, bool mostraCosti) {
  ImpostaColonneDettaglio();
  RigheStorico righe;
  const std::int32_t numero = doc.Numero;
  const QString percorso = NomeFileDoc(doc, QStringLiteral("DSV"), false);
  SessioneFileRecord storico(DimRecDettaglioDoc);
  // A document without a history file, or with one that cannot be opened, gives an empty list.
  if (!platform::EsisteFile(percorso) ||
      !storico.File().Apri(platform::TrovaPercorso(percorso), platform::FileDati::Modo::Lettura))
    return righe;
  storico.Inizia();
  FileStringheDoc stringhe(NomeFileStrRighe(percorso), false);
  int salvataggio = 0;
  int riga = 0;
  std::int32_t timbroPrecedente = 0;
  bool primo = true;
  for (qint64 r = 0; r < storico.Record(); ++r) {
    const char* record = storico.Leggi(r, BloccoStorico);
    // A failed read ends the loop, and the lines gathered so far are still returned.
    if (record == nullptr) break;
    // Only the records of the document are unpacked.
    if (LeggiI32(record + 4) != numero) continue;
    const std::int32_t timbro = LeggiI32(record);
    // A change of stamp starts a new save and restarts its row count: stamps -900, -900 and -1800
    // give "1-1", "1-2" and "2-1". The flag primo is needed because a first stamp of 0 would equal
    // the starting value. Records of other documents are skipped earlier and do not break a save.
    if (primo || timbro != timbroPrecedente) {
      ++salvataggio;
      riga = 0;
    }
    primo = false;
    timbroPrecedente = timbro;
    ++riga;
    const Rec_DettFatt2v d =
        SpacchettaRiga(QByteArray(record, DimRecDettaglioDoc), 0, 1, &stringhe);
    QStringList celle(ColonneStorico);
    celle[0] = QString::number(salvataggio) + QLatin1Char('-') + QString::number(riga);
    celle[1] = TestoTimbroStorico(timbro);
    celle[PosizioneStorico(1)] = d.CodArt;
    celle[PosizioneStorico(2)] = d.DSCR;
    celle[PosizioneStorico(3)] = NumeroArrotondato(CodFormatoQuantita, d.QTA1);
    celle[PosizioneStorico(4)] = TestoSconti(d.SC1, d.SC2, d.SC_3);
    celle[PosizioneStorico(5)] = FormattaNumero(FormatoPrezzo(doc.Tipo), true, d.PRZ);
    // The amount is worked out here from price, quantity and discounts: a price of 10, a quantity
    // of 3 and a discount factor of 0.9 give 27.
    celle[PosizioneStorico(6)] = FormattaNumero(
        FormatoImporto(), true, d.PRZ * d.QTA1 * FattoreSconti(d.SC1, d.SC2, d.SC_3));
    celle[PosizioneStorico(7)] = FormattaNumero(CodFormatoIva, true, d.IVA3);
    celle[PosizioneStorico(8)] = d.UM3;
    celle[PosizioneStorico(9)] = FormattaNumero(FormatoColonnaColli(), true, d.Ncolli);
    const int categorie[] = {d.CodProd0, d.CodProd1, d.CodProd2, d.CodProd3};
    for (int k = 0; k < 4; ++k)
      celle[PosizioneStorico(10 + k)] = CategoriaNumNome(TipiCategoria[k], categorie[k]);
    const QString costo = FormattaNumero(CodFormatoCosti, true, d.CstUlt);
    // When costs are not to be shown, the cell holds the encoded text rather than nothing, and
    // copying the line to the grid carries that text along.
    celle[PosizioneStorico(14)] = mostraCosti ? costo : CodificaTesto(costo);
    for (int n = 1; n <= NumColonneAggDoc; ++n) celle[PosizioneStorico(14 + n)] = d.ColAgg2[n];
    // The bill of materials link is stored as one encoded pair, the form in which it is copied to
    // the grid.
    celle[ColonnaStoricoDistinta] = CodificaCoppiaNumeri(d.nRecDbase, d.RecInz3);
    righe.push_back(celle);
  }
  stringhe.Chiudi();
  storico.Chiudi();
  return righe;
}

RigheStorico FiltraStorico(const RigheStorico& righe, const QString& sessione,
                           const QString& testo) {
  const QString s = sessione.trimmed().toUpper();
  const QString t = testo.trimmed().toUpper();
  // With both filters blank the lines are returned unchanged; otherwise a line must satisfy each
  // filter that was given.
  if (s.isEmpty() && t.isEmpty()) return righe;
  RigheStorico filtrate;
  for (const QStringList& riga : righe) {
    // The session is compared with the start of the first cell: "2" also takes "20-1", while "2-"
    // takes save 2 alone.
    if (!s.isEmpty() && !riga.value(0).toUpper().startsWith(s)) continue;
    // The text may be in any cell of the line, including the save number and the stamp, whatever
    // the case of its letters.
    if (!t.isEmpty() && std::none_of(riga.cbegin(), riga.cend(), [&t](const QString& cella) {
          return cella.toUpper().contains(t);
        }))
      continue;
    filtrate.push_back(riga);
  }
  return filtrate;
}

void RiportaRigheStorico(const RigheStorico& righe, platform::Griglia& griglia, int modo) {
  ImpostaColonneDettaglio();
  int inizio = 0;
  // Mode 1 replaces: it empties the cells below the heading row and right of column 0, and copying
  // starts at row 1.
  if (modo == 1) {
    for (int r = 1; r < griglia.rowCount(); ++r)
      for (int c = 1; c < griglia.columnCount(); ++c) ImpostaCella(griglia, c, r, QString());
  } else {
    // The other modes append. The search runs upwards and stops at the last row with a code or a
    // description; a row filled only in other columns counts as free. If none is found, inizio
    // stays 0 and copying also starts at row 1.
    for (int r = griglia.rowCount() - 1; r >= 1 && inizio == 0; --r) {
      const QString testo = TestoCella(griglia, PosColonnaDettaglio[1], r) +
                            TestoCella(griglia, PosColonnaDettaglio[2], r);
      if (!testo.trimmed().isEmpty()) inizio = r;
    }
  }
  for (std::size_t k = 1; k <= righe.size(); ++k) {
    // k counts from 1, so with the last used row at 4 the first copied line goes to row 5.
    const int destinazione = inizio + static_cast<int>(k);
    // The grid grows a hundred rows past the target, so a long copy does not have to resize it for
    // each line.
    if (destinazione >= griglia.rowCount()) ImpostaRigheGriglia(griglia, destinazione + 100);
    const QStringList& riga = righe[k - 1];
    // Taking 1 off the history position gives back the grid column. A line shorter than expected
    // yields empty texts, because value() returns an empty string for a missing cell.
    for (int item = 1; item <= 26; ++item)
      ImpostaCella(griglia, PosizioneStorico(item) - 1, destinazione,
                   riga.value(PosizioneStorico(item)));
    ImpostaCella(griglia, 29, destinazione, riga.value(ColonnaStoricoDistinta));
  }
}

}  // namespace qo
