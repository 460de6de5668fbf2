/*
 * Reads document rows from a text file laid out by a column map, appends them to a row list and
 * then deletes, archives or leaves the file. The text is decoded, split into lines, cut into cells
 * and converted to RigaLetta records before the first row is made, so a rejected line leaves the
 * row list unchanged. Each record remembers which fields the file decided, and CompletaRigaImport
 * takes the others from the article. The column map and the import options come from globals,
 * while the price and discount conditions arrive in ContestoImportRighe.
 */
#include "documents/store/row_import.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_files.h"
#include "documents/store/row_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "registry/archive/archive_context.h"
#include "registry/values/article_prices.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace qo {

namespace {

// Field numbers of the map.
enum CampoImport {
  // These values index the map's colonna array and RigaLetta::dato alike, so changing one changes
  // the meaning of the saved map.
  CampoCodice = 0,
  CampoDescrizione = 1,
  CampoQuantita = 2,
  CampoPrezzo = 3,
  CampoIva = 4,
  CampoUnita = 5,
  CampoSconto1 = 6,
  CampoSconto2 = 7,
  CampoSconto3 = 8,
  CampoColli = 9,
  // From here on the fields are additional columns: 10 fills ColAgg2[1], 11 fills ColAgg2[2] and
  // so on.
  PrimaColonnaAgg = 10,
};

// Fields are trimmed and keep the characters 32 to 122 and the printable ones from 160 up:
// braces, "|", "~" and control characters go, while accented letters ("Caffè") and the euro
// sign, which Italian descriptions are full of, stay as the file has them.
QString PulisciCampoImport(const QString& testo) {
  QString pulito;
  const QString t = testo.trimmed();
  pulito.reserve(t.size());
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if ((u >= 32 && u <= 122) || (u >= 160 && c.isPrint())) pulito += c;
  }
  return pulito;
}

// The text of the file: Windows-1252, or UTF-8 when its bytes are valid UTF-8 (a byte-order
// mark is dropped). A file with NUL bytes or a UTF-16/32 mark is not a text this import
// reads: false.
bool DecodificaTestoImport(const QByteArray& byte, QString& testo) {
  if (byte.startsWith("\xFF\xFE") || byte.startsWith("\xFE\xFF") || byte.contains('\0'))
    return false;
  QByteArrayView dati(byte);
  if (dati.startsWith("\xEF\xBB\xBF")) dati = dati.sliced(3);
  // Stateless makes a sequence cut off at the end of the data count as an error instead of being
  // kept for a later call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decodificato = utf8.decode(dati);
  // UTF-8 is tried first because accented Windows-1252 text rarely passes as valid UTF-8: a lone
  // E8 byte for "è" is an error and leads to the fallback. Plain ASCII reads the same both ways.
  if (!utf8.hasError()) {
    testo = std::move(decodificato);
    return true;
  }
  testo = platform::DaWindows1252(dati.data(), dati.size());
  return true;
}

// The lines of the text, with CR LF, LF or CR ends; a final end adds no empty line.
QStringList RigheTesto(const QString& testo) {
  QStringList righe;
  qsizetype inizio = 0;
  const qsizetype n = testo.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = testo[i];
    if (c != u'\n' && c != u'\r') continue;
    righe << testo.mid(inizio, i - inizio);
    // Skips the LF of a CR LF pair, which would otherwise add an empty line after each real one
    // and shift the reported line numbers.
    if (c == u'\r' && i + 1 < n && testo[i + 1] == u'\n') ++i;
    inizio = i + 1;
  }
  if (inizio < n) righe << testo.mid(inizio);
  return righe;
}

// The article's price field of a price list as the document's (CampoPrezzoListino), except
// that list 6 takes no price (0) unless the discount kind is 3 (bands).
int CampoPrezzoImport(int listino, int tipoSconto) {
  if (listino == 6 && tipoSconto != 3) return 0;
  return CampoPrezzoListino(listino, tipoSconto);
}

// A discount chain read from a text; false when a piece is not a number.
bool ScontiCatenaValidi(const QString& testo) {
  QString pulito = testo;
  pulito.remove(u'%');
  if (pulito.trimmed().isEmpty()) return true;
  // "10+5%" is checked as "10" and "5"; the first bad piece refuses the whole chain.
  for (const QString& pezzo : pulito.split(u'+')) {
    bool errore = false;
    ConvertiRealeFlag(pezzo.trimmed(), CodFormatoPerc, errore);
    if (errore) return false;
  }
  return true;
}

// One row read from the file, before the article completes it.
struct RigaLetta {
  Rec_DettFatt2v rec;
  // dato[j] is true when the file decides field j, so the article must not replace it. It is set
  // while reading, because a zero in the record alone cannot tell "given as zero" from "not
  // given".
  bool dato[NumCampiImportDettaglio] = {};
  bool scontoDato = false;
};

// The row completed from its article, as the import does it.
void CompletaRigaImport(ARTC& nodo, const RigaLetta& letta, const ContestoImportRighe& c) {
  ELEM* e = ArticoloRigaDoc(&nodo);
  // With no article found the row keeps what the file gave and is still imported.
  if (e == nullptr) return;
  Rec_DettFatt2v& r = nodo.REC;
  if (!letta.dato[CampoUnita]) r.UM3 = CampoArticoloPulito(e, 4);
  for (int n = 1; n <= NumColonneAggDoc; ++n)
    if (r.ColAgg2[n].trimmed().isEmpty())
      r.ColAgg2[n] = CampoArticoloPulito(e, CampoArticoloColonnaAgg(n));
  if (r.DSCR.trimmed().isEmpty()) r.DSCR = CampoArticoloPulito(e, 3);
  // The article's own code replaces the one in the file, so a row found by its description gets a
  // code too.
  r.CodArt = CampoArticoloPulito(e, 1);
  if (!letta.dato[CampoQuantita]) {
    r.QTA1 = ValoreCampoArticolo(e, 62);
    // The quantity comes from the article's field 62 first, and from QuantitaIniz if that is zero.
    if (r.QTA1 == 0.0) r.QTA1 = QuantitaIniz;
  }
  // Set after the quantity is settled, so that both hold the same value.
  r.Numero = r.QTA1;
  if (!letta.dato[CampoPrezzo]) {
    const int campo = CampoPrezzoImport(c.listino, c.tipoSconto);
    QString prezzo = campo == 0 ? QString() : CampoArticoloPulito(e, campo);
    bool promozione = false;
    // Promotions are considered for sales only. PrezzoPromozionale receives the normal price and
    // reports through promozione whether the promotion applies.
    if (c.vendita && PromozioniOk) {
      REC_254 testo;
      testo.s = TestoElemento(e);
      prezzo = PrezzoPromozionale(c.tipo, CampoArticoloPulito(e, 70), prezzo,
                                  PrezzoPromozioneArticolo(true, c.listino, testo), promozione);
    }
    r.PRZ = prezzo.trimmed().isEmpty() ? 0.0 : ConvertiReale(prezzo, FormatoPrezzo(c.tipo));
    // The conditions' or article's discounts are applied only to a price taken from the article,
    // with no promotion and no discount in the file. A file price of 12.50 therefore stays without
    // them, even when the file has no discount column.
    if (!promozione && !letta.scontoDato) {
      const QString campoSconto = CampoArticoloPulito(e, c.vendita ? 11 : 61);
      switch (c.modoSconto) {
        case 1:
          // With summed discounts the three values are not copied into the row.
          if (!c.scontiSommati) {
            r.SC1 = c.sconto1;
            r.SC2 = c.sconto2;
            r.SC_3 = c.sconto3;
          }
          break;
        case 2:
          LeggiScontiComposti(campoSconto, r.CodArt, r.SC1, r.SC2, r.SC_3);
          break;
        case 3:
          // Here the article's field holds one discount text per price list, and the list number
          // picks the word.
          LeggiScontiComposti(EstraiParola(campoSconto, c.listino), r.CodArt, r.SC1, r.SC2,
                              r.SC_3);
          break;
        default:
          break;
      }
    }
  }
  r.CstUlt = ValoreCampoArticolo(e, 28);
  if (!letta.dato[CampoIva]) r.IVA3 = ValoreCampoArticolo(e, 5);
  r.CodProd0 = static_cast<std::int32_t>(ValoreCampoArticolo(e, 16));
  r.CodProd1 = static_cast<std::int32_t>(ValoreCampoArticolo(e, 17));
  r.CodProd2 = static_cast<std::int32_t>(ValoreCampoArticolo(e, 18));
  r.CodProd3 = static_cast<std::int32_t>(ValoreCampoArticolo(e, 19));
}

QString NomeVisualizzato(const QString& file) {
  return QStringLiteral("\"") + file + QStringLiteral("\"");
}

RisultatoImportRighe Rifiuta(EsitoImportRighe esito, int riga, const QString& messaggio) {
  RisultatoImportRighe r;
  r.esito = esito;
  r.rigaFile = riga;
  r.messaggio = messaggio;
  MostraErrore(messaggio);
  return r;
}

}  // namespace

int MappaImportRighe::NumeroColonne() const {
  // The highest column number used, not how many fields are mapped: a map using columns 2 and 7
  // gives 7. Zero means that nothing is mapped.
  return *std::max_element(std::begin(colonna), std::end(colonna));
}

MappaImportRighe LeggiMappaImport(const QString& mappa) {
  MappaImportRighe m;
  QString lista = mappa;
  // Position in the list is the field, the number is the file column counted from 1. A list
  // starting with 2, blank, 3 takes the code from column 2, leaves the description unmapped and
  // takes the quantity from column 3.
  for (int j = 0; j < NumCampiImportDettaglio && !lista.isEmpty(); ++j) {
    bool errore = false;
    const QString campo = CampoSuccessivoPulito(lista);
    const int n = campo.isEmpty() ? 0 : ConvertiInteroFlag(campo, errore);
    // An unreadable or negative number becomes 0, that is, unmapped, so later code can rely on
    // columns never being negative.
    m.colonna[j] = errore || n < 0 ? 0 : n;
  }
  return m;
}

QStringList CampiRigaImport(const QString& riga, const QString& separatore,
                            const QString& qualificatore) {
  const QString sep = separatore.isEmpty() ? QStringLiteral("\t") : separatore;
  QStringList campi;
  if (qualificatore.isEmpty()) {
    // Without a qualifier the line is cut at each separator, even inside quotes. A field opening
    // with a quote character then loses all quotes of that kind, while an apostrophe inside a
    // word, as in "dell'olio", stays.
    for (QString campo : riga.split(sep)) {
      const QString iniziale = campo.trimmed();
      if (iniziale.startsWith(u'"'))
        campo.remove(u'"');
      else if (iniziale.startsWith(u'\''))
        campo.remove(u'\'');
      campi << PulisciCampoImport(campo);
    }
    return campi;
  }
  // A field that starts (after blanks) with the qualifier runs to the closing one; the
  // separator after it ends the field.
  const qsizetype n = riga.size();
  qsizetype i = 0;
  while (true) {
    qsizetype j = i;
    while (j < n && riga[j] == u' ') ++j;
    qsizetype prossimo = -1;
    // With qualifier " and separator ; the line "a;b";c gives two fields, a;b and c, because the
    // separator is searched for after the closing qualifier.
    if (QStringView(riga).sliced(j).startsWith(qualificatore)) {
      const qsizetype inizio = j + qualificatore.size();
      const qsizetype chiusura = riga.indexOf(qualificatore, inizio);
      // Without a closing qualifier the field takes the rest of the line, and prossimo stays -1 to
      // end the loop.
      if (chiusura < 0) {
        campi << PulisciCampoImport(riga.mid(inizio));
      } else {
        campi << PulisciCampoImport(riga.mid(inizio, chiusura - inizio));
        // Anything between the closing qualifier and the next separator is skipped.
        prossimo = riga.indexOf(sep, chiusura + qualificatore.size());
      }
    } else {
      prossimo = riga.indexOf(sep, i);
      campi << PulisciCampoImport(prossimo < 0 ? riga.mid(i) : riga.mid(i, prossimo - i));
    }
    // A separator at the very end of the line leads to one more pass, which adds an empty last
    // field, as split does in the other branch.
    if (prossimo < 0) break;
    i = prossimo + sep.size();
  }
  return campi;
}

// Returns the outcome with the file line of the problem, or the number of rows added. The caller's
// list is changed only after all lines have been accepted.
RisultatoImportRighe ImportaDettaglioDaFile(RigheDocumento& righe, const QString& file,
                                           const ContestoImportRighe& c) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return Rifiuta(EsitoImportRighe::NonAperto, 0,
                   QStringLiteral("Nell'apertura del file: ") + file);
  const QByteArray byte = f.readAll();
  // readAll can return part of the data when reading fails, so the error state is checked before
  // the bytes are used.
  if (f.error() != QFileDevice::NoError)
    return Rifiuta(EsitoImportRighe::NonAperto, 0,
                   QStringLiteral("Nell'apertura del file: ") + file);
  QString testo;
  if (!DecodificaTestoImport(byte, testo))
    return Rifiuta(EsitoImportRighe::NonTesto, 0,
                   QStringLiteral("Il file ") + NomeVisualizzato(file) +
                       QStringLiteral(" non è un file di testo in una codifica leggibile "
                                      "(Windows-1252 o UTF-8): nessuna riga importata"));

  const MappaImportRighe mappa = LeggiMappaImport(ImportaDettPosizioni);
  const int colonne = mappa.NumeroColonne();
  if (colonne <= 0)
    return Rifiuta(EsitoImportRighe::MappaVuota, 0,
                   QStringLiteral("Nessun campo da importare: impostare l'ordine di "
                                  "importazione dei campi nei parametri"));

  const QStringList linee = RigheTesto(testo);
  // A negative setting skips nothing; one beyond the end of the file gives an import of no rows.
  const qsizetype salta = std::max(0, ImportaDettRigheSalta);
  const bool delimitato = c.codifica != 0;

  std::vector<RigaLetta> lette;
  lette.reserve(static_cast<std::size_t>(
      std::max<qsizetype>(0, delimitato ? linee.size() - salta : (linee.size() - salta) / colonne + 1)));
  qsizetype campiPrimaRiga = -1;
  QStringList valori;
  valori.reserve(colonne);
  for (qsizetype l = salta; l < linee.size();) {
    const int rigaFile = static_cast<int>(l + 1);
    valori.clear();
    if (delimitato) {
      const QString& linea = linee[l++];
      if (linea.trimmed().isEmpty()) continue;
      const QStringList campi = CampiRigaImport(linea, c.separatore, c.qualificatore);
      // The first line that is not blank after the skipped ones sets the limit. Longer lines are
      // refused, since an extra separator inside a text would shift the columns; shorter ones are
      // allowed.
      if (campiPrimaRiga < 0) campiPrimaRiga = campi.size();
      if (campi.size() > campiPrimaRiga)
        return Rifiuta(EsitoImportRighe::TroppiCampi, rigaFile,
                       QStringLiteral("Il file ") + NomeVisualizzato(file) +
                           QStringLiteral(" alla riga ") + QString::number(rigaFile) +
                           QStringLiteral(" ha ") + QString::number(campi.size()) +
                           QStringLiteral(" campi, più dei ") + QString::number(campiPrimaRiga) +
                           QStringLiteral(" della prima riga: nessuna riga importata"));
      // Missing cells are filled with blanks, so valori has one entry for each column up to the
      // highest mapped.
      for (int k = 0; k < colonne; ++k) valori << (k < campi.size() ? campi[k] : QString());
    } else {
      // One field per line: the row takes as many lines as the map has columns; lines that
      // are all blank at the end of the file are no row.
      bool vuote = true;
      for (int k = 0; k < colonne; ++k) {
        const QString v = l < linee.size() ? PulisciCampoImport(linee[l]) : QString();
        // A last row cut short by the end of the file gets blanks for the rest.
        if (l < linee.size()) ++l;
        if (!v.isEmpty()) vuote = false;
        valori << v;
      }
      // Blank lines elsewhere still form a row, because dropping them would break the count of
      // lines per row.
      if (vuote && l >= linee.size()) break;
    }

    RigaLetta letta;
    Rec_DettFatt2v& r = letta.rec;
    bool errore = false;
    const auto dato = [&](int j, bool pieno) {
      // With ImportaDettDefaultOk off, a mapped column decides its field even when blank or zero;
      // with it on, such a cell leaves the field to the article.
      letta.dato[j] = !ImportaDettDefaultOk || pieno;
    };
    for (int j = 0; j < NumCampiImportDettaglio; ++j) {
      const int n = mappa.colonna[j];
      if (n <= 0) continue;
      // In range because colonne is the maximum of the map. Two fields may be mapped to the same
      // column and both read it.
      const QString& v = valori[n - 1];
      switch (j) {
        case CampoCodice:
          // A blank code gets no prefix, so the article can still be looked up by description.
          r.CodArt = v.isEmpty() ? v : c.prefissoCodici + v;
          dato(j, !v.isEmpty());
          break;
        case CampoDescrizione:
          r.DSCR = v;
          dato(j, !v.isEmpty());
          break;
        case CampoQuantita:
          r.QTA1 = v.isEmpty() ? 0.0 : LeggiNumeroEsp(v, errore);
          dato(j, r.QTA1 != 0.0);
          break;
        case CampoPrezzo:
          r.PRZ = v.isEmpty() ? 0.0 : LeggiNumeroEsp(v, errore);
          dato(j, r.PRZ != 0.0);
          break;
        case CampoIva:
          r.IVA3 = v.isEmpty() ? 0.0 : LeggiNumeroEsp(v, errore);
          dato(j, r.IVA3 != 0.0);
          break;
        case CampoUnita:
          r.UM3 = v;
          dato(j, !v.isEmpty());
          break;
        case CampoSconto1:
          // One cell can carry a whole chain: "10+5+2" fills all three discounts. It is checked
          // first, and the refused text is put in TestoNumeroErrato for the error report.
          if (v.contains(u'+')) {
            if (!ScontiCatenaValidi(v)) {
              errore = true;
              TestoNumeroErrato = v;
            } else {
              LeggiScontiComposti(v, v, r.SC1, r.SC2, r.SC_3);
            }
          } else {
            r.SC1 = v.isEmpty() ? 0.0 : LeggiNumeroEsp(v, errore);
          }
          // All three are tested because a chain may start with zero: "0+5" still counts as a
          // given discount.
          dato(j, r.SC1 != 0.0 || r.SC2 != 0 || r.SC_3 != 0);
          break;
        case CampoSconto2:
          // A blank cell leaves the value alone, so the second discount of a chain read from the
          // first column survives; a filled cell replaces it.
          if (!v.isEmpty()) r.SC2 = ConvertiInteroFlag(v, errore);
          dato(j, r.SC2 != 0);
          break;
        case CampoSconto3:
          if (!v.isEmpty()) r.SC_3 = ConvertiInteroFlag(v, errore);
          dato(j, r.SC_3 != 0);
          break;
        case CampoColli:
          r.Ncolli = v.isEmpty() ? 0.0 : LeggiNumeroEsp(v, errore);
          dato(j, r.Ncolli != 0.0);
          break;
        default:
          r.ColAgg2[j - PrimaColonnaAgg + 1] = v;
          dato(j, !v.isEmpty());
          break;
      }
      // Checked after each field, so the first bad number ends the import while no row has been
      // made yet.
      if (errore) {
        SegnalaDatiErrati(true, file + QStringLiteral(", riga ") + QString::number(rigaFile));
        RisultatoImportRighe esito;
        esito.esito = EsitoImportRighe::DatiErrati;
        esito.rigaFile = rigaFile;
        esito.messaggio = QStringLiteral("Dati numerici errati");
        return esito;
      }
    }
    // One given discount is enough to keep the article's discounts away from all three.
    letta.scontoDato = letta.dato[CampoSconto1] || letta.dato[CampoSconto2] ||
                       letta.dato[CampoSconto3];
    lette.push_back(std::move(letta));
  }

  // Every line was read: the rows are made, completed and appended.
  RisultatoImportRighe risultato;
  for (const RigaLetta& letta : lette) {
    auto nodo = std::make_unique<ARTC>();
    AzzeraRiga(*nodo);
    // Replaces the whole record after AzzeraRiga has prepared the node, so RigaLetta's values are
    // the starting point for the completion.
    nodo->REC = letta.rec;
    CompletaRigaImport(*nodo, letta, c);
    // release() hands the node over to the list; until then the unique_ptr would free it if
    // completing the row threw.
    AccodaRiga(righe, nodo.release());
    ++risultato.righeAggiunte;
  }
  // Comes last because the file may be deleted or moved, which is acceptable only once its rows
  // are in the list. A failure here shows an error but does not undo the import.
  GestisciFileImportato(c.tipo, ImportaDettDopo, file);
  return risultato;
}

// Packs the loose parameters into a ContestoImportRighe and reduces the result to success or
// failure; the line number and message are not returned.
bool ImportaDettaglioDaFile(Documento& doc, const QString& file, const QString& separatore,
                            const QString& qualificatore, double sconto1, int codifica,
                            int listino, int sconto2, int sconto3, int modoSconto,
                            int tipoSconto, bool vendita, bool scontiSommati) {
  ContestoImportRighe c;
  c.tipo = doc.Tipo;
  c.separatore = separatore;
  c.qualificatore = qualificatore;
  c.sconto1 = sconto1;
  c.sconto2 = sconto2;
  c.sconto3 = sconto3;
  c.codifica = codifica;
  c.listino = listino;
  c.modoSconto = modoSconto;
  c.tipoSconto = tipoSconto;
  c.vendita = vendita;
  c.scontiSommati = scontiSommati;
  // Purchases get the supplier's prefix on each code read, from the current supplier record; sales
  // keep the codes as the file has them.
  if (!vendita) c.prefissoCodici = PrefissoCodiciFornitore(c.tipo, ArchivioFornitori);
  return ImportaDettaglioDaFile(doc.Righe, file, c).esito ==
         EsitoImportRighe::Nessuno;
}

void GestisciFileImportato(int tipo, int operazione, const QString& file) {
  switch (operazione) {
    case 1:
      if (!QFile::remove(file))
        ErroreTreParti(QStringLiteral("Il file"), QStringLiteral(" \"") + file + QStringLiteral("\" "),
                       QStringLiteral("non può essere cancellato"));
      break;
    case 2:
      // The file is removed only after answer 1, so a refusal shows no error and leaves it in
      // place.
      if (PoniDomanda(QString(), QStringLiteral("Cancello il file importato: ") + file, false,
                      false) == 1 &&
          !QFile::remove(file))
        ErroreTreParti(QStringLiteral("Il file"), QStringLiteral(" \"") + file + QStringLiteral("\" "),
                       QStringLiteral("non può essere cancellato"));
      break;
    case 3:
      if (!ArchiviaFileImportato(tipo, file, true))
        ErroreTreParti(QStringLiteral("Il file"), QStringLiteral(" \"") + file + QStringLiteral("\" "),
                       QStringLiteral("non può essere spostato nell'archivio storico"));
      break;
    // Any other value leaves the file where it is, ready to be imported again.
    default:
      break;
  }
}

}  // namespace qo
