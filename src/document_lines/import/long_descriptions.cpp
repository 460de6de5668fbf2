/*
 * Spreads long descriptions over consecutive rows of the grid and passes the grid's rows on to the
 * production window and the draft print. DescrizioneLungaRighe gathers the old text or takes a
 * given one, cuts it with SpezzaRiga, and overwrites, inserts or empties rows to fit.
 * PassaAProduzione writes the lines of RigheFileProduzione to a temporary file and opens
 * production only if that succeeded. StampaRigheTesto saves two sets of notes before it prints the
 * grid as text. All of them work on the grid as it stands, and find its columns through the
 * position functions because their order can be personalised.
 */
#include "document_lines/import/long_descriptions.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/row_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/dialogs/long_description_window.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "printing/print_windows.h"
#include "registry/archive/archive_context.h"
#include "warehouse/production/production_window.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace qo {

namespace {

// Lines of a production hand-over row.
constexpr int RigheProduzionePerRiga = 22;

bool CellaVuota(int colonna, int riga) {
  return GrigliaDettaglio().Cella(colonna, riga).trimmed().isEmpty();
}

// An empty row put at riga, the rows below moving down (the row numbers are left to the
// renumbering).
void InserisciRigaVuota(int riga) {
  // The row added at the end is rotated up to riga. With 6 rows and riga 3 there are then 7, dopo
  // is 3 and the order is 3, 0, 1, 2: the new row comes first and old rows 3 to 5 follow. riga may
  // be at most the old row count, where dopo is 0 and nothing moves.
  platform::Griglia& g = GrigliaDettaglio();
  g.setRowCount(g.rowCount() + 1);
  const int dopo = g.rowCount() - 1 - riga;
  std::vector<int> ordine;
  ordine.reserve(static_cast<std::size_t>(dopo) + 1);
  ordine.push_back(dopo);
  for (int i = 0; i < dopo; ++i) ordine.push_back(i);
  g.Modello().RiordinaRighe(riga, ordine, 1);
}

// Empties the cells but keeps the row and its number in column 0, so the rows below do not move.
void SvuotaRiga(int riga) {
  platform::Griglia& g = GrigliaDettaglio();
  for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, riga, QString());
}

}  // namespace

int LarghezzaRigaDescrizione() {
  if (LarghezzaDescrizione >= 15) return LarghezzaDescrizione;
  if (ArchivioArticoli != nullptr) {
    const int posizione = NumCampoAttivo(ArchivioArticoli, 3);
    // The position is checked against the registry's field count before it is used as an index;
    // when the field is not found the fixed width applies.
    if (posizione >= 1 && posizione <= ArchivioArticoli->Arita)
      return ArchivioArticoli->DatiCampi[posizione].LunghCampo;
  }
  return 60;
}

bool RigaContinuaDescrizione(int riga) {
  return CellaVuota(ColCodice(), riga) && CellaVuota(ColQuantita(), riga) &&
         CellaVuota(ColPrezzo(), riga) && !CellaVuota(ColDescrizione(), riga);
}

// An empty text gives an empty list, not one empty piece. The loop relies on SpezzaRiga taking
// each piece off resto, and a width below 1 is raised to 1 so that there is room for a character.
QStringList PezziDescrizione(const QString& testo, int larghezza) {
  QStringList pezzi;
  QString resto = testo;
  while (!resto.isEmpty()) {
    QString pezzo;
    SpezzaRiga(resto, std::max(1, larghezza), pezzo);
    pezzi << pezzo;
  }
  return pezzi;
}

// Evens out the lines by trying narrower widths until one more line would be needed. "aaaa bbbb
// cccc" at width 12 takes two lines; widths 11, 10 and 9 still do, 8 needs three, so the result is
// 9. A text of one line or none keeps the given width.
int RipartisciLarghezza(const QString& testo, int larghezza) {
  const qsizetype righe = PezziDescrizione(testo, larghezza).size();
  if (righe <= 1) return larghezza;
  int migliore = larghezza;
  for (int w = larghezza - 1; w >= 1; --w) {
    if (PezziDescrizione(testo, w).size() > righe) break;
    migliore = w;
  }
  return migliore;
}

void DescrizioneLungaRighe(bool daTesto, bool mantieniRitorni, const QString& testo) {
  if (FormMfat3 == nullptr) return;
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  if (riga < 1) return;
  // An internal-notes row keeps its code, and its "#P "/"#S " prefix, on every row.
  const QString codice = g.Cella(ColCodice(), riga).trimmed();
  const QString codiceNote = RigaNoteInterne(codice) ? codice : QString();
  QString prefisso;
  const QString descrizione = g.Cella(ColDescrizione(), riga);
  if (!codiceNote.isEmpty() && (descrizione.startsWith(QLatin1String("#P ")) ||
                                descrizione.startsWith(QLatin1String("#S "))))
    prefisso = descrizione.left(3);
  // The prefix is taken off each old row here because scrivi puts it back before every piece;
  // otherwise it would end up inside the text and be doubled.
  const auto senzaPrefisso = [&](const QString& d) {
    return !prefisso.isEmpty() && d.startsWith(prefisso) ? d.mid(prefisso.size()) : d;
  };
  int larghezza = LarghezzaRigaDescrizione();
  bool mantieni = mantieniRitorni;
  bool ripartisci = false;
  // The last row that may be overwritten. With a given text it stays at the current row, so
  // continuation rows already below are pushed down rather than replaced.
  int ultimaVecchia = riga;
  QStringList linee;
  if (daTesto) {
    // The pair comes first in the pattern so that a Windows line end counts as one break, not as
    // two with an empty line between them.
    linee = testo.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  } else {
    QString elenco = senzaPrefisso(descrizione);
    for (int r = riga + 1; r < g.rowCount(); ++r) {
      // Rows of an internal note all carry its code, so the usual test for an empty code would
      // stop at the first of them; here the code has to be the same instead.
      const bool continua =
          codiceNote.isEmpty()
              ? RigaContinuaDescrizione(r)
              : g.Cella(ColCodice(), r).trimmed() == codiceNote && CellaVuota(ColQuantita(), r) &&
                    CellaVuota(ColPrezzo(), r) && !CellaVuota(ColDescrizione(), r);
      if (!continua) break;
      elenco += QLatin1Char('|') + senzaPrefisso(g.Cella(ColDescrizione(), r));
      ultimaVecchia = r;
    }
    int scelta = larghezza;
    // Cancelling leaves here, before the grid or the type's parameters have been touched.
    if (!ModificaDescrizioneLunga(elenco, scelta, mantieniRitorni)) return;
    // Widths from 16 to 998 are taken as chosen and all others become 999: 40 stays 40, 10 turns
    // into 999.
    larghezza = scelta > 15 && scelta < 999 ? scelta : 999;
    if (larghezza != LarghezzaDescrizione) {
      // The new width is assigned after the load, so that loading the type's parameters cannot put
      // the old one back before the save.
      CaricaParamDocCorrente();
      LarghezzaDescrizione = larghezza;
      SalvaParamDoc(NomeFileSysDoc(TipoDocAttivo));
    }
    SegnaDettaglioModificato(true);
    linee = FinestraDescrizioneLunga()->Righe();
    mantieni = MantieniDaccapoOk;
    ripartisci = RipartisciOk;
  }

  // The grid holds every piece: rows are inserted past the old ones, never run out of.
  int corrente = riga;
  bool primo = true;
  // Writes one text from row corrente on, advancing it by one for each piece. With old rows 4 and
  // 5 and four pieces, rows 4 and 5 are overwritten, 6 and 7 are inserted and corrente ends at 8.
  // An empty text writes no row, so blank lines disappear even when line breaks are kept.
  const auto scrivi = [&](QString resto) {
    while (!resto.isEmpty()) {
      QString pezzo;
      SpezzaRiga(resto, std::max(1, larghezza), pezzo);
      if (!primo && corrente > ultimaVecchia) InserisciRigaVuota(corrente);
      if (corrente >= g.rowCount()) g.setRowCount(corrente + 2);
      if (!codiceNote.isEmpty()) g.ImpostaCella(ColCodice(), corrente, codiceNote);
      g.ImpostaCella(ColDescrizione(), corrente, prefisso + pezzo);
      MaiuscoloCodiceDescrizione(corrente);
      primo = false;
      ++corrente;
    }
  };
  if (mantieni) {
    for (const QString& linea : linee) scrivi(linea.trimmed());
  } else {
    QString unito = linee.join(QLatin1Char(' ')).trimmed();
    // Narrowing makes sense only for the joined text; lines with kept breaks are each cut at the
    // chosen width.
    if (ripartisci) larghezza = RipartisciLarghezza(unito, larghezza);
    scrivi(unito);
  }
  NumeraRigheDettaglio(true);
  // Old rows that the shorter text no longer needs are emptied, not removed: from rows 4 to 6, two
  // pieces leave row 6 blank. If no piece was written, corrente is still riga and the current row
  // is emptied as well, with its code, quantity and price.
  for (int r = corrente; r <= ultimaVecchia; ++r) SvuotaRiga(r);
}

// Each field takes one line, so its place in the block of 22 is its meaning. Twelve extra columns
// fill the block exactly, 5 + 12 + 4 + 1; with three there are 13 fields and 9 empty lines, and
// the categories and the link move up. Building the lines also upper-cases code and description in
// the grid itself when that option is on.
QStringList RigheFileProduzione(const Documento& doc) {
  platform::Griglia& g = GrigliaDettaglio();
  const int n = RigheUsateDettaglio();
  const bool acquisto = DocDiAcquisto(doc.Tipo);
  const QString documento =
      QString::number(doc.Numero) + QLatin1Char('/') + QString::number(doc.Anno);
  QStringList righe;
  righe.reserve(n * RigheProduzionePerRiga);
  for (int r = 1; r <= n; ++r) {
    MaiuscoloCodiceDescrizione(r);
    const qsizetype inizio = righe.size();
    const auto campo = [&](const QString& valore) { righe << PulisciControlli(valore); };
    campo(g.Cella(ColCodice(), r));
    campo(g.Cella(ColDescrizione(), r));
    QString quantita = g.Cella(ColQuantita(), r).trimmed();
    // The sign is changed on the text, so the number's format survives: "5" becomes "-5", "-5"
    // becomes "5", and an empty quantity stays empty.
    if (acquisto && !quantita.isEmpty())
      quantita = quantita.startsWith(u'-') ? quantita.mid(1) : QLatin1Char('-') + quantita;
    campo(quantita);
    campo(g.Cella(ColUnita(), r));
    campo(documento);
    for (int k = 1; k <= NumColonneAggDoc; ++k) campo(g.Cella(ColonnaAggiuntiva(k), r));
    for (int k = 1; k <= 4; ++k) campo(g.Cella(ColCategoria(k), r));
    campo(g.Cella(ColonnaDistintaRiga, r));
    while (righe.size() - inizio < RigheProduzionePerRiga) righe << QString();
  }
  return righe;
}

void PassaAProduzione(bool automatico) {
  if (FormMfat3 == nullptr) return;
  Documento& doc = DocumentoAttivo();
  platform::Porta().CursoreAttesa(true);
  const QStringList righe = RigheFileProduzione(doc);
  const QString percorso = PercorsoFileTmp(QStringLiteral("NfDisLav.tmp"));
  QString errore;
  const bool scritto = platform::SalvaRigheTesto(percorso, righe, &errore);
  // Restored before the result is looked at, so the error message does not appear under the wait
  // cursor.
  platform::Porta().CursoreAttesa(false);
  if (!scritto) {
    ErroreTreParti(QStringLiteral("Il file"), QStringLiteral(" \"") + percorso + QStringLiteral("\" "),
                   QStringLiteral("non può essere scritto: ") + errore);
    return;
  }
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // The header's data feed the placeholders of the work bill's reference texts.
  ApriProduzione(ArchivioArticoli, true, automatico, doc.Tipo, SiglaRifPerTipo(1),
                 DatiDocumentoProduzione(t, doc.Numero, NumeroDocStampa(t)), QString(),
                 &doc.Testata);
}

QStringList NoteStampaIndirizzo(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString trenta(30, u' ');
  const QString quaranta(40, u' ');
  return {QString(),
          trenta + QStringLiteral("Spett.le: ") + t.DestFattNom1.trimmed(),
          quaranta + t.DestFattNom2.trimmed(),
          quaranta + t.DestFattInd.trimmed(),
          quaranta + t.Cap.trimmed() + QLatin1Char(' ') + t.DestFattCit.trimmed() +
              QLatin1Char(' ') + t.Prov.trimmed(),
          QStringLiteral(" "),
          QStringLiteral(" ")};
}

QStringList NoteStampaTotali(const TotaliMostrati& totali) {
  // Hidden totals arrive empty and are left out, so no stray " + " appears: "100,00", "" and
  // "22,00" with the total "122,00" give "Totale: 100,00 + 22,00 = 122,00".
  QStringList parziali;
  for (const QString& parziale : totali.parziali)
    if (!parziale.trimmed().isEmpty()) parziali << parziale.trimmed();
  return {QString(), QStringLiteral("Totale: ") + parziali.join(QStringLiteral(" + ")) +
                         QStringLiteral(" = ") + totali.totale.trimmed()};
}

QStringList NoteStampaTotali() {
  return NoteStampaTotali(FinestraDettaglio().LeggiTotaliMostrati());
}

void StampaRigheTesto() {
  if (FormMfat3 == nullptr) return;
  const Documento& doc = DocumentoAttivo();
  platform::Griglia& g = GrigliaDettaglio();
  CopiaGrigliaAnteprima(TabellaDaGriglia(g));
  // The print notes are one shared list: it is emptied, filled and saved under its number before
  // the next set can use it. A failed save of either set stops the print.
  const auto salva = [](const QStringList& righe, int numero) {
    SvuotaNoteStampa();
    for (const QString& riga : righe) AggiungiNoteStampa(riga.isEmpty() ? riga : FormattaCampo(riga));
    return SalvaNoteStGraf(numero);
  };
  if (!salva(NoteStampaIndirizzo(doc), 49) || !salva(NoteStampaTotali(), 50)) return;
  // The text columns (left-aligned); the others are numbers, right-aligned.
  InsiemeColonne testo = Colonne({ColCodice(), ColDescrizione(), ColUnita()});
  for (int k = 1; k <= 4; ++k) testo |= Colonne({ColCategoria(k)});
  for (int k = 1; k <= NumColonneAggDoc; ++k) testo |= Colonne({ColonnaAggiuntiva(k)});
  const Rec_TestFatt2v& t = doc.Testata.REC;
  // Every column up to the packages column is printed.
  const QString maschera(std::max(0, ColColli() + 1), u'S');
  StampaGrigliaTesto(TabellaDaGriglia(g), 7, 0, ColColli(), 0, RigheUsateDettaglio(), 0, testo,
                     InsiemeColonne(), InsiemeColonne(), false, maschera,
                     t.NomeDoc.trimmed() + QStringLiteral("  N. ") + QString::number(doc.Numero),
                     true, true);
}

}  // namespace qo
