/*
 * Keeps price tables by quantity in text files, builds their thresholds from a range and finds the
 * price of a quantity. TabellaPrezzi is the way in: for kind 2 it reads the numbered file and
 * hands the table to PrezzoPerQuantita, for other kinds it runs the table window and saves what
 * was selected there. SalvaTabellaPrezzi and LeggiTabellaPrezzi must agree on one line layout:
 * header fields, empty lines, marker, the two counts, then the cells row by row. Two globals tell
 * callers whether a table applied and which one was read last.
 */
#include "document_lines/entry/price_table.h"

#include "document_lines/entry/price_table_window.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace qo {

bool TabellaPrezziTrovata = false;
int UltimaTabellaPrezzi = 0;

void AzzeraStatoTabellePrezzi() {
  TabellaPrezziTrovata = false;
  UltimaTabellaPrezzi = 0;
}

namespace {

// The reader compares whole lines with this text, so changing it would make the tables already
// saved count as damaged.
constexpr const char* MarcatoreTabella = "ScNfilVx9Ukj";
// Lines read looking for the marker, and the empty lines written before it.
constexpr int MaxRigheMarcatore = 1001;
constexpr int RigheVuoteIntestazione = 12;
// A table file is a few hundred bytes; one far larger, or with more columns than any table
// has, is damaged.
constexpr qint64 MaxDimensioneFileTabella = 4 * 1024 * 1024;
// The heading column plus 10000 thresholds. CreaTabellaQuantita and the reader both hold to it, so
// a table created at the limit can be read back.
constexpr int MaxColonneTabella = 10001;

const QStringList MisurePredefinite = {QStringLiteral("600"),  QStringLiteral("1400"),
                                       QStringLiteral("100"),  QStringLiteral("700"),
                                       QStringLiteral("2000"), QStringLiteral("100")};
const QStringList IntervalloPredefinito = {QStringLiteral("0"), QStringLiteral("100"),
                                           QStringLiteral("10")};

// The text of a header field: trimmed of characters below 33, then as FormattaCampo makes it.
QString CampoIntestazione(const QString& testo) {
  return FormattaCampo(PulisciTesto(testo));
}

void AvvisaTabellaDanneggiata(const QString& percorso, const QString& motivo) {
  ErroreTradotto(QStringLiteral("La tabella dei prezzi per quantità \"") + percorso +
                 QStringLiteral("\" è danneggiata (") + motivo +
                 QStringLiteral("): non viene usata finché non viene corretta"));
}

}  // namespace

// A position outside the table reads as empty text; QStringList::value covers the column.
// PrezzoPerQuantita relies on this when the table has just its heading column.
QString TabellaPrezziQta::Cella(int colonna, int riga) const {
  if (riga < 0 || riga >= static_cast<int>(celle.size())) return QString();
  return celle[riga].value(colonna);
}

// A write outside the table is dropped without notice, so Dimensiona must have given the table its
// size first.
void TabellaPrezziQta::ImpostaCella(int colonna, int riga, const QString& testo) {
  if (riga < 0 || riga >= static_cast<int>(celle.size()) || colonna < 0 ||
      colonna >= celle[riga].size())
    return;
  celle[riga][colonna] = testo;
}

// The cells held before are lost: a caller that wants to keep prices copies them first. A count of
// 0 or less still gives the heading column.
void TabellaPrezziQta::Dimensiona(int ncolonne) {
  celle.assign(2, QStringList());
  for (QStringList& riga : celle) {
    for (int c = 0; c < std::max(1, ncolonne); ++c) riga << QString();
  }
  celle[0][0] = QStringLiteral("Quantità");
  celle[1][0] = QStringLiteral("Prezzo");
}

QString NomeFileTabPrz(int numero) {
  return PercorsoCompleto(DirArchivi, QLatin1String(NomeBaseFileTabPrz) + QString::number(numero) +
                                          QLatin1String(EstensioneFileTabPrz));
}

TabellaPrezziQta TabellaPrezziVuota(const QString& descrizione) {
  TabellaPrezziQta t;
  t.Dimensiona(1);
  t.annotazione = descrizione;
  t.misure = MisurePredefinite;
  t.intervallo = IntervalloPredefinito;
  return t;
}

bool CreaTabellaQuantita(TabellaPrezziQta& tabella) {
  bool errore = false;
  const double da = ConvertiRealeFlag(tabella.intervallo.value(0), CodFormatoQuantita, errore);
  const double a = ConvertiRealeFlag(tabella.intervallo.value(1), CodFormatoQuantita, errore);
  const double passo = ConvertiRealeFlag(tabella.intervallo.value(2), 17, errore);
  // One threshold per step from "da", the last one "a": the steps are the quotient rounded
  // to the nearest whole number, halves to the even one. A range of more thresholds than
  // any table holds is cut there.
  int colonne = 2;
  // From 0 to 100 by 10 the quotient is 10, which gives 12 columns: the heading, 0 to 90 in
  // columns 1 to 10 and 100 in column 11. From 0 to 25 by 10 the quotient 2.5 becomes 2, which
  // gives 4 columns and the thresholds 0, 10 and 25.
  if (passo > 0.0 && a > da)
    colonne = int(std::min<double>(std::nearbyint((a - da) / passo), MaxColonneTabella - 2)) + 2;
  // Copied before Dimensiona empties the cells. The prices go back by column, not by quantity, so
  // after a change of range a price may stand under another threshold, and those beyond the new
  // last column are lost.
  const QStringList prezzi = tabella.celle.size() > 1 ? tabella.celle[1] : QStringList();
  tabella.Dimensiona(colonne);
  for (int c = 1; c < colonne && c < prezzi.size(); ++c) tabella.ImpostaCella(c, 1, prezzi[c]);
  const auto scrivi = [&tabella](int colonna, double q) {
    tabella.ImpostaCella(colonna, 0, FormattaNumero(CodFormatoQuantita, false, q));
  };
  int colonna = 1;
  double q = da;
  // The last column is left for the end of the range, written after the loop from "a" itself and
  // not from the sum of steps, which may have drifted.
  for (; colonna <= colonne - 2 && q <= a; ++colonna, q += passo) scrivi(colonna, q);
  scrivi(colonna, a);
  return !errore;
}

// The table passed in gives just its annotation, as the default; the rest is reset at once, so old
// prices never survive a failed read.
EsitoTabellaPrezzi LeggiTabellaPrezzi(const QString& percorso, TabellaPrezziQta& tabella) {
  const QString descrizione = tabella.annotazione;
  tabella = TabellaPrezziVuota(descrizione);
  if (TestoVuoto(percorso)) return EsitoTabellaPrezzi::Mancante;
  const QString trovato = platform::TrovaPercorso(percorso);
  // Checked before the read, so that a huge file is not loaded into memory. QFileInfo gives size 0
  // for a file that does not exist, which goes on to the read below.
  if (QFileInfo(trovato).size() > MaxDimensioneFileTabella) {
    AvvisaTabellaDanneggiata(percorso, QStringLiteral("file troppo grande"));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  QByteArray dati;
  const bool letto = platform::LeggiFileIntero(trovato, dati);
  const int codiceIO = platform::RisultatoIOPendente();
  if (!ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso) || !letto) {
    // A missing table is no fault: it opens as the range of its creation. One that is there
    // but cannot be read is damaged, so that nothing writes over it unasked.
    if (!QFileInfo::exists(trovato)) {
      CreaTabellaQuantita(tabella);
      return EsitoTabellaPrezzi::Mancante;
    }
    AvvisaTabellaDanneggiata(percorso, QStringLiteral("il file non può essere letto: ") +
                                           platform::TestoCodiceIO(codiceIO));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  QString testo = platform::DaWindows1252(dati);
  // Pairs go before single returns: the other way round each pair would become two line ends, and
  // the extra empty lines would shift the cells.
  testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Every line the program writes ends with its line end: a last line without one was cut.
  const bool ultimaChiusa = testo.isEmpty() || testo.endsWith(QLatin1Char('\n'));
  QStringList righe = testo.split(QLatin1Char('\n'));
  // The split leaves an empty piece after a final line end; kept, it would count as one cell more
  // than the file holds.
  if (ultimaChiusa) righe.removeLast();

  int n = 0;
  const auto prossima = [&righe, &n]() { return n < righe.size() ? righe[n++] : QString(); };
  QString intestazione = prossima();
  // Leaves n just after the marker, on the row count. In a short file without the marker n runs to
  // the end, and the check below refuses it.
  for (int k = 0; k < MaxRigheMarcatore && n < righe.size(); ++k)
    if (prossima() == QLatin1String(MarcatoreTabella)) break;
  if (righe.size() - n < 2) {
    AvvisaTabellaDanneggiata(percorso,
                             QStringLiteral("file troppo corto: mancano righe e colonne"));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  bool errore = false;
  const int nrighe = ConvertiInteroFlag(prossima(), errore);
  const int ncolonne = ConvertiInteroFlag(prossima(), errore);
  if (errore) {
    SegnalaDatiErrati(errore, percorso);
    return EsitoTabellaPrezzi::Danneggiata;
  }
  if (nrighe != 2 || ncolonne < 1 || ncolonne > MaxColonneTabella) {
    AvvisaTabellaDanneggiata(percorso, QStringLiteral("righe ") + QString::number(nrighe) +
                                           QStringLiteral(", colonne ") +
                                           QString::number(ncolonne));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  // The cells the counts declare must all be there: a file cut at a line end inside them
  // would give its missing prices as empty, and a row would silently take another price.
  const qsizetype dichiarate = qsizetype(nrighe) * ncolonne;
  const qsizetype presenti = righe.size() - n;
  if (presenti < dichiarate) {
    AvvisaTabellaDanneggiata(percorso, QStringLiteral("file troppo corto: ") +
                                           QString::number(dichiarate) +
                                           QStringLiteral(" celle dichiarate, ") +
                                           QString::number(presenti) + QStringLiteral(" presenti"));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  // With exactly the declared number of cells, the missing line end belongs to the last price:
  // 12.50 cut to 12 would still read as a number. When further lines follow the cells, the cut
  // falls outside the table and is accepted.
  if (presenti == dichiarate && !ultimaChiusa) {
    AvvisaTabellaDanneggiata(percorso, QStringLiteral("file troncato: l'ultima cella non è "
                                                      "completa"));
    return EsitoTabellaPrezzi::Danneggiata;
  }
  tabella.Dimensiona(ncolonne);
  for (int r = 0; r < nrighe; ++r)
    for (int c = 0; c < ncolonne; ++c) tabella.ImpostaCella(c, r, PulisciControlli(prossima()));

  // The fields are taken in the order SalvaTabellaPrezzi writes them: annotation, six measures,
  // then from, to and step. This comes after the checks on the cells, so a damaged file leaves the
  // defaults in place.
  tabella.annotazione = CampoSuccessivo(intestazione);
  for (int k = 0; k < 6; ++k) tabella.misure[k] = CampoSuccessivo(intestazione);
  for (int k = 0; k < 3; ++k) tabella.intervallo[k] = CampoSuccessivo(intestazione);
  return EsitoTabellaPrezzi::Letta;
}

bool SalvaTabellaPrezzi(const QString& percorso, const TabellaPrezziQta& tabella) {
  if (TestoVuoto(percorso)) return false;
  QString intestazione = CampoIntestazione(tabella.annotazione);
  // A missing entry is written as an empty field, so the header line gets its ten fields whatever
  // the lists hold.
  for (int k = 0; k < 6; ++k) intestazione += CampoIntestazione(tabella.misure.value(k));
  for (int k = 0; k < 3; ++k) intestazione += CampoIntestazione(tabella.intervallo.value(k));
  QStringList righe{intestazione};
  for (int k = 0; k < RigheVuoteIntestazione; ++k) righe << QString();
  righe << QLatin1String(MarcatoreTabella);
  righe << QString::number(tabella.celle.size()) << QString::number(tabella.Colonne());
  // One cell to a line, row after row: the reader puts them back by position alone, so this order
  // must match its loops.
  for (const QStringList& riga : tabella.celle)
    for (const QString& cella : riga) righe << PulisciControlli(cella);
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(percorso, righe, &motivo);
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!scritto)
    ErroreTradotto(QStringLiteral("La tabella dei prezzi per quantità \"") + percorso +
                   QStringLiteral("\" non è stata salvata: ") + motivo);
  return scritto;
}

double PrezzoPerQuantita(const TabellaPrezziQta& tabella, double quantita) {
  bool errore = false;
  const int colonne = tabella.Colonne();
  int colonna = 1;
  // Looks at the next threshold each time, so column 1 applies even below its own threshold and
  // the last column has no upper limit. With 0, 10 and 20 in columns 1 to 3, a quantity of 15
  // moves to column 2 and stops, as 20 is above it. The search ends at the first threshold too
  // high, so they must rise from left to right.
  while (colonna < colonne - 1 &&
         ConvertiRealeFlag(tabella.Cella(colonna + 1, 0), CodFormatoQuantita, errore) <= quantita)
    ++colonna;
  const QString prezzo = tabella.Cella(colonna, 1);
  const double valore =
      prezzo.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(prezzo, CodFormatoPrezzi, errore);
  SegnalaDatiErrati(errore, QString());
  return valore;
}

double TabellaPrezzi(int numero, const QString& codice, const QString& descrizione, int tipo,
                     double larghezza, double altezza, double quantita) {
  TabellaPrezziTrovata = numero > 0;
  if (tipo == 2 && numero <= 0) return numero;
  const int nella = std::clamp(numero, 1, 99999999);

  if (tipo == 2) {
    TabellaPrezziQta tabella = TabellaPrezziVuota(descrizione);
    // A number above the maximum counts as missing without looking for a file. A missing table has
    // empty prices, so the price found below is 0.
    const EsitoTabellaPrezzi esito = nella <= MaxNumeroTabellaPrezzi
                                         ? LeggiTabellaPrezzi(NomeFileTabPrz(nella), tabella)
                                         : EsitoTabellaPrezzi::Mancante;
    if (esito == EsitoTabellaPrezzi::Letta) UltimaTabellaPrezzi = nella;
    // A damaged table is never used: no price comes from it.
    if (esito == EsitoTabellaPrezzi::Danneggiata) {
      TabellaPrezziTrovata = false;
      return 0.0;
    }
    if (esito != EsitoTabellaPrezzi::Letta && TabellaPrezziUnicaOk) TabellaPrezziTrovata = false;
    // The sign is dropped, so a quantity of -15 gets the price of 15.
    return PrezzoPerQuantita(tabella, std::abs(quantita));
  }

  TFormTabPrz finestra;
  finestra.Descrizione = descrizione;
  finestra.Codice = codice;
  const bool unica = TabellaPrezziUnicaOk;
  QString titolo = QStringLiteral("Tabella Prezzi x Quantità");
  if (!descrizione.trimmed().isEmpty()) titolo += QStringLiteral(" dell'articolo : ") + descrizione;
  if (!codice.trimmed().isEmpty()) titolo += QStringLiteral(" [cod. ") + codice + QLatin1Char(']');
  QString caption;
  PrefissoCaption(titolo, caption);
  // The rounding of the prices starts as the sales-price format, shown in words.
  finestra.Prepara(nella, tipo == 1 && !unica, !unica, caption,
                   DescrizioneArrotondamento(CodFormatoPrezzi));
  finestra.CaricaNumero(nella);
  if (finestra.Esito == EsitoTabellaPrezzi::Letta) UltimaTabellaPrezzi = nella;
  platform::MostraModale(finestra);
  if (!finestra.Selezionata) return numero;
  const int scelto = finestra.NumeroScelto();
  if (scelto > MaxNumeroTabellaPrezzi) return numero;
  // The closed window still holds its widgets, and the table is read from them here. The new
  // number is returned once the file is written; if that fails, the caller keeps the old one.
  finestra.LeggiTabella();
  if (!SalvaTabellaPrezzi(NomeFileTabPrz(scelto), finestra.Tabella)) return numero;
  return scelto;
}

}  // namespace qo
