/*
 * Builds the RiBa file for the bank: an IB opening record, seven records for each table row with
 * an amount, and an EF closing record, each 120 characters plus CR LF. CreaFileRiBa has
 * ComponiFileRiBa compose the whole file in memory and saves it only when the error list is empty.
 * Totals and progressive numbers are computed first because the records quote them. ScrittoreRiBa
 * holds the record being filled, the position reached and the errors; a record has to be started,
 * filled from left to right and closed. An error does not stop the composition, so one attempt
 * lists the problems of all the receipts.
 */
#include "receivables/riba_file.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace qo {

namespace {

// Errors listed in the one message shown when the file is refused; the rest are counted.
constexpr int ErroriMostrati = 40;
// Does not count the CR LF added by ChiudiRecord, so a record takes 122 bytes in the file.
constexpr int LunghezzaRecord = 120;

// An empty text passes, so the callers make sure there is something to test first.
bool EsclusivamenteCifre(const QString& testo) {
  for (const QChar c : testo)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A date as six digits ddmmyy.
QString GGMMAA(const QDate& d) {
  // 5 March 2007 gives 5, 3 and 7, hence "050307".
  const int v[3] = {d.day(), d.month(), d.year() % 100};
  QString t(6, u'0');
  for (int i = 0; i < 3; ++i) {
    t[2 * i] = QChar(u'0' + v[i] / 10);
    t[2 * i + 1] = QChar(u'0' + v[i] % 10);
  }
  return t;
}

// A slice of a value by character position (1-based, as the record tables give them).
QString Fetta(const QString& valore, int primo, int lunghezza) {
  // A slice that starts past the end is empty: a value of 24 characters has nothing from position
  // 25, and the optional field it feeds stays blank.
  if (primo - 1 >= valore.size()) return QString();
  return valore.mid(primo - 1, lunghezza);
}

}  // namespace

// --- Tables.

QString TabelleRiBa::Cella(int colonna, int riga) const {
  // A cell outside the table reads as empty, so rows shorter than the column asked for need no
  // special care from the callers.
  if (riga < 0 || riga >= Dettaglio.size()) return QString();
  const QStringList& r = Dettaglio.at(riga);
  return colonna >= 0 && colonna < r.size() ? r.at(colonna) : QString();
}

// Grows the table and then the row until the cell exists; negative indexes are ignored.
void TabelleRiBa::ImpostaCella(int colonna, int riga, const QString& valore) {
  if (riga < 0 || colonna < 0) return;
  while (Dettaglio.size() <= riga) Dettaglio.append(QStringList());
  // Taken after the rows have been added, because appending can move the list's storage and leave
  // an earlier reference dangling.
  QStringList& r = Dettaglio[riga];
  while (r.size() <= colonna) r.append(QString());
  r[colonna] = valore;
}

// Both loops add one element more than asked, since index 0 holds no data: with 3 detail rows the
// table has 4, and the receipts are rows 1 to 3.
TabelleRiBa TabelleRiBaVuote(int righeDettaglio) {
  TabelleRiBa t;
  for (int i = 0; i <= RigheDatiBancaRiBa; ++i) t.DatiBanca.append(QString());
  QStringList vuota;
  for (int c = 0; c < ColonneDettaglioRiBa; ++c) vuota.append(QString());
  for (int r = 0; r <= righeDettaglio; ++r) t.Dettaglio.append(vuota);
  return t;
}

// Renumbers the table while adding it up. Rows with an amount get 1, 2, 3 without gaps, and a row
// without one loses any number it had. Amounts of 10050 and 2500 cents in rows 1 and 3 give them
// numbers 1 and 2 and a total of 12550.
TotaliRiBa CalcolaTotaleRiBa(TabelleRiBa& tabelle) {
  TotaliRiBa totali;
  for (int r = 1; r < tabelle.Righe(); ++r) {
    const QString importo = tabelle.Cella(ColImportoRiBa, r).trimmed();
    if (importo.isEmpty()) {
      if (!tabelle.Cella(ColProgrRiBa, r).isEmpty())
        tabelle.ImpostaCella(ColProgrRiBa, r, QString());
      continue;
    }
    ++totali.Numero;
    tabelle.ImpostaCella(ColProgrRiBa, r, QString::number(totali.Numero));
    bool ok = false;
    // Text that is not a whole number adds nothing to the total, but its row still counts as a
    // receipt; the numeric check of record 14 then reports it and the file is refused.
    const qint64 centesimi = importo.toLongLong(&ok);
    if (ok) totali.Totale += centesimi;
  }
  return totali;
}

QString TestoTotaleRiBa(const TotaliRiBa& totali) {
  // The total is kept in whole cents and divided only for display: 12550 is shown as 125.50 in the
  // program's amount format.
  return QStringLiteral("Totale ") + ImportoStd(double(totali.Totale) / 100.0) +
         QStringLiteral("   su ") + FormattaNumero(1, false, totali.Numero) +
         QStringLiteral(" RiBa");
}

// Changes the table as well as returning values, because the progressive numbers are written into
// it; it has to run before the first record is composed.
ValoriTestaRiBa PreparaTotaliRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri) {
  const TotaliRiBa totali = CalcolaTotaleRiBa(tabelle);
  ValoriTestaRiBa v;
  v.DataCreazione = GGMMAA(parametri.DataCreazione);
  v.NomeSupporto = parametri.NomeSupporto;
  v.Ricevute = totali.Numero;
  // Seven records for each receipt plus IB and EF: two receipts make 16. Adding or dropping a
  // record type in ComponiFileRiBa means changing this factor.
  v.Record = totali.Numero * 7 + 2;
  v.Totale = totali.Totale;
  return v;
}

// --- Field values.

bool TestoAsciiRiBa(const QString& testo, QString& risultato, QChar& rifiutato) {
  bool ascii = true;
  for (const QChar c : testo)
    if (c.unicode() < 32 || c.unicode() > 126) {
      ascii = false;
      break;
    }
  if (ascii) {
    risultato = testo;
    return true;
  }
  risultato.clear();
  risultato.reserve(testo.size());
  for (const QChar c : testo) {
    const char16_t u = c.unicode();
    if (u >= 32 && u <= 126) {
      risultato += c;
      continue;
    }
    // Typographic single quotes and the acute accent become a plain apostrophe; the double quotes
    // below are treated likewise.
    if (u == 0x2019 || u == 0x2018 || u == 0x00B4 || u == 0x0060) {
      risultato += u'\'';
      continue;
    }
    if (u == 0x201C || u == 0x201D) {
      risultato += u'"';
      continue;
    }
    // A letter with diacritics: its decomposition starts with a plain ASCII letter.
    if (c.isLetter()) {
      const QString scomposto = QString(c).normalized(QString::NormalizationForm_D);
      // The size test leaves out letters that do not decompose, such as ß or ø, which are then
      // refused. For ì the decomposition is i plus a combining accent, so "Forlì" becomes
      // "Forli'".
      if (scomposto.size() > 1 && scomposto.at(0).unicode() < 128 && scomposto.at(0).isLetter()) {
        risultato += scomposto.at(0);
        risultato += u'\'';
        continue;
      }
    }
    rifiutato = c;
    return false;
  }
  return true;
}

// Removes blanks wherever they stand, not just at the ends, so that an IBAN typed in groups of
// four can be checked and sliced by position.
QString NormalizzaIban(const QString& iban) {
  QString r;
  for (const QChar c : iban)
    if (!c.isSpace()) r += c.toUpper();
  return r;
}

// Checks the form, two letters, two digits, then letters or digits for 15 to 34 characters in all,
// and afterwards the check digits by the mod 97 rule. It does not check the length each country
// prescribes; ScriviRecord14 does that for Italy.
bool IbanValido(const QString& testo) {
  const QString iban = NormalizzaIban(testo);
  if (iban.size() < 15 || iban.size() > 34) return false;
  for (int i = 0; i < iban.size(); ++i) {
    const QChar c = iban.at(i);
    const bool cifra = c >= u'0' && c <= u'9';
    const bool lettera = c >= u'A' && c <= u'Z';
    if (!cifra && !lettera) return false;
    if (i < 2 && !lettera) return false;
    if (i >= 2 && i < 4 && !cifra) return false;
  }
  // The rule wants the first four characters at the end, letters read as numbers from A = 10 to Z
  // = 35, and a remainder of 1.
  const QString riordinato = iban.mid(4) + iban.left(4);
  int resto = 0;
  for (const QChar c : riordinato) {
    const int v = c.isDigit() ? c.unicode() - u'0' : c.unicode() - u'A' + 10;
    // The remainder is taken at each step, so the number never has to be held whole. A letter adds
    // two decimal digits, hence the factor 100; the largest intermediate value is 96 * 100 + 35 =
    // 9635.
    resto = v >= 10 ? (resto * 100 + v) % 97 : (resto * 10 + v) % 97;
  }
  return resto == 1;
}

// Reads plain day/month/year text directly and leaves other forms to LeggiData. An impossible day
// such as 31/02/2007 gives an invalid QDate, so callers must test isValid.
QDate DataTestoRiBa(const QString& testo) {
  const QString v = testo.trimmed();
  int parti[3] = {0, 0, 0};
  int k = 0;
  int cifre = 0;
  bool semplice = !v.isEmpty();
  for (const QChar c : v) {
    if (c >= u'0' && c <= u'9') {
      parti[k] = parti[k] * 10 + (c.unicode() - u'0');
      // Counts the digits of the current part only, as each slash resets it; after the loop it
      // holds the length of the year.
      if (++cifre > 4) semplice = false;
    } else if (c == u'/' && k < 2 && cifre > 0) {
      ++k;
      cifre = 0;
    } else {
      semplice = false;
      break;
    }
  }
  // "5/3/07" has two slashes and a two-digit year, so it becomes day 5, month 3 and the year
  // NormalizzaAnno gives for 7. A one-digit or three-digit year goes to LeggiData.
  if (semplice && k == 2 && (cifre == 2 || cifre == 4) && DataGiornoInTestaOk) {
    const int anno = cifre == 2 ? NormalizzaAnno(parti[2]) : parti[2];
    return QDate(anno, parti[1], parti[0]);
  }
  int g = 0, m = 0, a = 0;
  if (!LeggiData(v, g, m, a)) return QDate();
  return QDate(a, m, g);
}

// Names a receipt in error messages by the progressive number, which CalcolaTotaleRiBa must
// already have put in the table.
QString SoggettoRicevutaRiBa(const TabelleRiBa& tabelle, int riga) {
  return QStringLiteral("Ri.Ba. n. ") + tabelle.Cella(ColProgrRiBa, riga) + QStringLiteral(" (") +
         tabelle.Cella(ColRiferimentiRiBa, riga).trimmed() + u')';
}

// --- Records.

ScrittoreRiBa::ScrittoreRiBa(const ParametriFileRiBa& parametri) : parametri_(parametri) {
  std::memset(riga_, ' ', sizeof riga_);
}

// Blanks the whole buffer, so positions no field covers come out as spaces. Dropping the table
// pointer keeps an error in the EF record from being blamed on the last receipt.
void ScrittoreRiBa::IniziaRecordRiBa(const QString& tipoRecord, const QString& soggetto) {
  std::memset(riga_, ' ', sizeof riga_);
  posizione_ = 1;
  tipoRecord_ = tipoRecord;
  soggetto_ = soggetto;
  tabelle_ = nullptr;
}

void ScrittoreRiBa::IniziaRecordRicevuta(const QString& tipoRecord, const TabelleRiBa& tabelle,
                                         int riga) {
  // Comes first because it clears tabelle_, which is set just below. Only a pointer is kept, so
  // the table must outlive the record.
  IniziaRecordRiBa(tipoRecord);
  tabelle_ = &tabelle;
  rigaSoggetto_ = riga;
}

void ScrittoreRiBa::Errore(const QString& testo) {
  // The receipt's description is built at the first error and reused for the rest of the record;
  // receipts without errors never pay for it.
  if (tabelle_ != nullptr && soggetto_.isEmpty())
    soggetto_ = SoggettoRicevutaRiBa(*tabelle_, rigaSoggetto_);
  errori_.append((soggetto_.isEmpty() ? QStringLiteral("Record ") + tipoRecord_ : soggetto_) +
                 QStringLiteral(": ") + testo);
}

// Writes one value in positions primo to ultimo, counted from 1. Text is left-aligned, padded with
// blanks and cut without an error if too long; numbers are right-aligned, padded with zeros and
// refused if too long. Fields must come in ascending order, since posizione_ is the first position
// still free. Problems go to the error list and composition continues.
void ScrittoreRiBa::ImpostaCampoRiBa(int primo, int ultimo, const QString& valore,
                                     const QString& nomeCampo, Tipo tipo, bool obbligatorio) {
  const auto rec = [this] { return QStringLiteral(" [") + tipoRecord_ + u']'; };
  if (ultimo < primo || primo < posizione_ || ultimo > LunghezzaRecord) {
    Errore(valore + QStringLiteral(" // [") + tipoRecord_ + QStringLiteral("] // ") + nomeCampo);
    // A field that only overlaps an earlier one is reported and still written; one that falls
    // outside the record returns here, before anything is written beyond the buffer.
    if (ultimo < primo || primo < 1 || ultimo > LunghezzaRecord) return;
  }
  const int w = ultimo - primo + 1;
  char* campo = riga_ + primo - 1;
  std::memset(campo, ' ', std::size_t(w));
  posizione_ = ultimo + 1;
  // The value without the characters below 33 at both ends (blanks, controls).
  qsizetype inizio = 0;
  qsizetype fine = valore.size();
  // Text loses control characters and blanks at both ends, numbers lose whatever Unicode counts as
  // a space.
  if (tipo == Testo) {
    while (inizio < fine && valore.at(inizio).unicode() < 33) ++inizio;
    while (fine > inizio && valore.at(fine - 1).unicode() < 33) --fine;
  } else {
    while (inizio < fine && valore.at(inizio).isSpace()) ++inizio;
    while (fine > inizio && valore.at(fine - 1).isSpace()) --fine;
  }
  const qsizetype n = fine - inizio;
  const QChar* c = valore.constData() + inizio;
  if (n == 0) {
    // NoObbligatori silences only the message; the zeros below are written all the same.
    if (obbligatorio && !parametri_.NoObbligatori)
      Errore(nomeCampo + QStringLiteral(" campo obbligatorio") + rec());
    // A mandatory number left empty is zeros; an optional one stays blank, as the CBI layout
    // leaves an item that is not given.
    if (tipo == Numerico && obbligatorio) std::memset(campo, '0', std::size_t(w));
    return;
  }
  if (tipo == Testo) {
    bool ascii = true;
    for (qsizetype k = 0; k < n && ascii; ++k)
      ascii = c[k].unicode() >= 32 && c[k].unicode() <= 126;
    if (ascii) {
      for (qsizetype k = 0; k < n && k < w; ++k) campo[k] = char(c[k].unicode());
      return;
    }
    QString testo;
    QChar rifiutato;
    // Even when a character is refused, the part converted before it goes in the field, but the
    // recorded error keeps the file from being saved.
    if (!TestoAsciiRiBa(QString(c, n), testo, rifiutato))
      Errore(QStringLiteral("carattere non ammesso in un file per la banca (") + rifiutato +
             QStringLiteral(") nel campo ") + nomeCampo + rec());
    for (qsizetype k = 0; k < testo.size() && k < w; ++k) campo[k] = char(testo.at(k).unicode());
    return;
  }
  bool cifre = true;
  for (qsizetype k = 0; k < n && cifre; ++k) cifre = c[k] >= u'0' && c[k] <= u'9';
  // An amount of 12550 in the 13 positions 34 to 46 becomes 0000000012550.
  if (cifre && n <= w) {
    std::memset(campo, '0', std::size_t(w - n));
    for (qsizetype k = 0; k < n; ++k) campo[w - n + k] = char(c[k].unicode());
    return;
  }
  const QString v(c, n);
  // A refused number leaves zeros in the field. Digits alone get here only when they are too many,
  // so the messages can tell a long value, a negative one and one that is not a number apart.
  std::memset(campo, '0', std::size_t(w));
  if (cifre)
    Errore(QStringLiteral("valore troppo lungo (") + v + QStringLiteral(") per le ") +
           QString::number(w) + QStringLiteral(" cifre del campo ") + nomeCampo + rec());
  else if (v.startsWith(u'-') && v.size() > 1 && EsclusivamenteCifre(v.mid(1)))
    Errore(QStringLiteral("valore negativo (") + v + QStringLiteral(") sul campo ") + nomeCampo +
           rec());
  else
    Errore(u'(' + v + QStringLiteral(") sul campo numerico ") + nomeCampo + rec());
}

void ScrittoreRiBa::ImpostaDataRiBa(int primo, int ultimo, const QString& valore,
                                    const QString& nomeCampo, bool obbligatorio) {
  const QString v = valore.trimmed();
  QString ggmmaa;
  // An empty date goes on empty, and ImpostaCampoRiBa decides from obbligatorio whether that is an
  // error.
  if (!v.isEmpty()) {
    const QDate data = DataTestoRiBa(v);
    if (data.isValid()) {
      ggmmaa = GGMMAA(data);
    } else {
      Errore(QStringLiteral("data errata (") + v + QStringLiteral(") nel campo ") + nomeCampo +
             QStringLiteral(" [") + tipoRecord_ + u']');
      // The wrong date has just been reported; passing zeros instead of an empty value avoids a
      // second message about a missing mandatory field.
      ggmmaa = QStringLiteral("000000");
    }
  }
  ImpostaCampoRiBa(primo, ultimo, ggmmaa, nomeCampo, Numerico, obbligatorio);
}

// Appends the record at its full length whatever was filled. The buffer is not cleared here but
// when the next record starts.
void ScrittoreRiBa::ChiudiRecord() {
  dati_.append(riga_, LunghezzaRecord);
  dati_.append("\r\n", 2);
}

namespace {

using T = ScrittoreRiBa;

// The opening and closing records share their first fields.
void CampiTestaRiBa(ScrittoreRiBa& s, const TabelleRiBa& t, const ValoriTestaRiBa& v,
                    const QString& tipo) {
  s.ImpostaCampoRiBa(2, 3, tipo, QStringLiteral("tipo record"), T::Testo, true);
  s.ImpostaCampoRiBa(4, 8, t.Banca(1), QStringLiteral("Mittente"), T::Testo, true);
  s.ImpostaCampoRiBa(9, 13, t.Banca(2), QStringLiteral("Ricevente"), T::Numerico, true);
  s.ImpostaCampoRiBa(14, 19, v.DataCreazione, QStringLiteral("data creazione"), T::Numerico, true);
  s.ImpostaCampoRiBa(20, 39, v.NomeSupporto, QStringLiteral("Nome supporto"), T::Testo, true);
  s.ImpostaCampoRiBa(40, 45, t.Banca(3), QStringLiteral("campo a disposizione"), T::Testo, false);
}

// Repeats the receipt's progressive number in positions 4 to 10, which ties its seven records
// together. Position 1 is never set and stays blank.
void IniziaRicevuta(ScrittoreRiBa& s, const TabelleRiBa& t, int riga, const QString& tipo) {
  s.IniziaRecordRicevuta(tipo, t, riga);
  s.ImpostaCampoRiBa(2, 3, tipo, QStringLiteral("tipo record"), T::Testo, true);
  s.ImpostaCampoRiBa(4, 10, t.Cella(ColProgrRiBa, riga), QStringLiteral("numero progressivo"),
                     T::Numerico, true);
}

// A text of the tables for a field split over several: converted by TestoAsciiRiBa, or as it
// stands when a character is left outside ASCII, so that the field's own check names it.
QString TestoAsciiOIntero(const QString& testo) {
  QString risultato;
  QChar rifiutato;
  return TestoAsciiRiBa(testo, risultato, rifiutato) ? risultato : testo;
}

// The creditor's account: right-aligned in its 12 positions and zero-filled, as the CBI
// layout has it; digits and capital letters only (Italian account numbers may hold letters).
QString ContoCreditore(ScrittoreRiBa& s, const QString& valore) {
  const QString v = valore.trimmed().toUpper();
  // Blanks are trimmed away by ImpostaCampoRiBa, so the optional field counts as not given.
  if (v.isEmpty()) return QString(12, u' ');
  bool buono = v.size() <= 12;
  for (const QChar c : v)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))) buono = false;
  if (!buono) {
    s.Errore(u'(' + v + QStringLiteral(") sul campo conto del creditore [14]"));
    return QString(12, u'0');
  }
  // The account may hold letters and is therefore written as a text field, which would pad it with
  // blanks on the right; the zeros must be added here. "12345" becomes "000000012345".
  return v.rightJustified(12, u'0');
}

}  // namespace

void ScriviRecordIB(ScrittoreRiBa& s, const TabelleRiBa& t, const ValoriTestaRiBa& v) {
  s.IniziaRecordRiBa(QStringLiteral("IB"));
  CampiTestaRiBa(s, t, v, QStringLiteral("IB"));
  s.ImpostaCampoRiBa(105, 111, t.Banca(4), QStringLiteral("campo a disposizione"), T::Testo, false);
  s.ImpostaCampoRiBa(114, 114, QStringLiteral("E"), QStringLiteral("codice divisa"), T::Testo,
                     true);
  s.ChiudiRecord();
}

void ScriviRecordEF(ScrittoreRiBa& s, const TabelleRiBa& t, const ValoriTestaRiBa& v) {
  s.IniziaRecordRiBa(QStringLiteral("EF"));
  CampiTestaRiBa(s, t, v, QStringLiteral("EF"));
  s.ImpostaCampoRiBa(46, 52, QString::number(v.Ricevute), QStringLiteral("Numero totale di RiBa"),
                     T::Numerico, true);
  // The total is in cents. The next field, for positive amounts, is a fixed zero, in step with the
  // minus sign that record 14 gives each amount.
  s.ImpostaCampoRiBa(53, 67, QString::number(v.Totale), QStringLiteral("Tot. importi"), T::Numerico,
                     true);
  s.ImpostaCampoRiBa(68, 82, QStringLiteral("0"), QStringLiteral("Tot. importi positivi"),
                     T::Numerico, true);
  s.ImpostaCampoRiBa(83, 89, QString::number(v.Record), QStringLiteral("Numero record"),
                     T::Numerico, true);
  s.ImpostaCampoRiBa(114, 114, QStringLiteral("E"), QStringLiteral("codice divisa"), T::Testo,
                     true);
  s.ChiudiRecord();
}

void ScriviRecord14(ScrittoreRiBa& s, const TabelleRiBa& t, int riga, const QDate& creazione) {
  IniziaRicevuta(s, t, riga, QStringLiteral("14"));
  const QString scadenza = t.Cella(ColDataPagRiBa, riga).trimmed();
  s.ImpostaDataRiBa(23, 28, scadenza, QStringLiteral("data pagamento"), true);
  // Parsed again only for the comparison. An empty or unreadable date has already been reported by
  // the field, so it is skipped here; a due date equal to the creation date is accepted.
  const QDate dataScadenza = scadenza.isEmpty() ? QDate() : DataTestoRiBa(scadenza);
  if (dataScadenza.isValid() && dataScadenza < creazione)
    s.Errore(QStringLiteral("la scadenza ") + scadenza +
             QStringLiteral(" e' anteriore alla data del file ") +
             creazione.toString(QStringLiteral("dd/MM/yyyy")));
  s.ImpostaCampoRiBa(29, 33, QStringLiteral("30000"), QStringLiteral("causale"), T::Numerico, true);
  const QString importo = t.Cella(ColImportoRiBa, riga).trimmed();
  // Catches amounts such as "0" or "000", which the numeric field would accept. Empty or
  // non-numeric text is left to the field's own check.
  if (!importo.isEmpty() && EsclusivamenteCifre(importo) && importo.count(u'0') == importo.size())
    s.Errore(QStringLiteral("importo zero"));
  s.ImpostaCampoRiBa(34, 46, importo, QStringLiteral("importo"), T::Numerico, true);
  s.ImpostaCampoRiBa(47, 47, QStringLiteral("-"), QStringLiteral("Segno"), T::Testo, true);
  s.ImpostaCampoRiBa(48, 52, t.Banca(5), QStringLiteral("ABI Banca Ricevente"), T::Numerico, true);
  s.ImpostaCampoRiBa(53, 57, t.Banca(6), QStringLiteral("CAB Banca Ricevente"), T::Numerico, true);
  s.ImpostaCampoRiBa(58, 69, ContoCreditore(s, t.Banca(7)), QStringLiteral("conto del creditore"),
                     T::Testo, false);

  // The debtor's bank: from the IBAN when there is one, else from the ABI and CAB codes.
  QString abi = t.Cella(ColAbiRiBa, riga);
  QString cab = t.Cella(ColCabRiBa, riga);
  // Turned off once a problem with the debtor's bank has been reported, so that an empty ABI code
  // does not add a second message for the same cause.
  bool abiObbligatorio = true;
  const QString iban = NormalizzaIban(t.Cella(ColIbanRiBa, riga));
  if (!iban.isEmpty()) {
    if (!IbanValido(iban)) {
      s.Errore(QStringLiteral("IBAN del debitore non valido (") + iban + u')');
      abiObbligatorio = false;
    } else if (!iban.startsWith(QLatin1String("IT")) || iban.size() != 27) {
      s.Errore(QStringLiteral("IBAN del debitore non italiano (") + iban +
               QStringLiteral("): la Ri.Ba. richiede una banca italiana"));
      abiObbligatorio = false;
    } else {
      // An Italian IBAN has IT, two check digits and one control letter, then five digits of ABI
      // and five of CAB, so they start at indexes 5 and 10. They replace whatever the table's own
      // ABI and CAB cells hold.
      abi = iban.mid(5, 5);
      cab = iban.mid(10, 5);
    }
  } else if (abi.trimmed().isEmpty() && cab.trimmed().isEmpty()) {
    s.Errore(QStringLiteral("mancano l'IBAN e i codici ABI e CAB della banca del debitore"));
    abiObbligatorio = false;
  }
  s.ImpostaCampoRiBa(70, 74, abi, QStringLiteral("Codice ABI"), T::Numerico, abiObbligatorio);
  s.ImpostaCampoRiBa(75, 79, cab, QStringLiteral("//CAB Domiciliataria"), T::Numerico, false);
  s.ImpostaCampoRiBa(92, 96, t.Banca(8), QStringLiteral("codice azienda creditrice"), T::Testo,
                     false);
  s.ImpostaCampoRiBa(97, 97, QStringLiteral("4"), QStringLiteral("tipo codice"), T::Numerico,
                     false);
  s.ImpostaCampoRiBa(98, 113, t.Cella(ColCodiceClienteRiBa, riga),
                     QStringLiteral("codice cliente debitore"), T::Testo, false);
  s.ImpostaCampoRiBa(114, 114, t.Cella(ColFlagBancaRiBa, riga), QStringLiteral("tipo debitore"),
                     T::Testo, false);
  s.ImpostaCampoRiBa(120, 120, QStringLiteral("E"), QStringLiteral("codice divisa"), T::Testo,
                     true);
  s.ChiudiRecord();
}

void ScriviRecord20(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("20"));
  // Converted before slicing, because conversion can lengthen the text and would otherwise push
  // characters out of a field. Four slices of 24 take the first 96 characters; the rest is not
  // written. Only the first slice is mandatory.
  const QString descrizione = TestoAsciiOIntero(t.Banca(14));
  s.ImpostaCampoRiBa(11, 34, Fetta(descrizione, 1, 24), QStringLiteral("Descrizione del creditore"),
                     T::Testo, true);
  s.ImpostaCampoRiBa(35, 58, Fetta(descrizione, 25, 24),
                     QStringLiteral("Descrizione del creditore"), T::Testo, false);
  s.ImpostaCampoRiBa(59, 82, Fetta(descrizione, 49, 24),
                     QStringLiteral("Descrizione del creditore"), T::Testo, false);
  s.ImpostaCampoRiBa(83, 106, Fetta(descrizione, 73, 24),
                     QStringLiteral("Descrizione del creditore"), T::Testo, false);
  s.ChiudiRecord();
}

void ScriviRecord30(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("30"));
  // Same order as in record 20: convert first, then two slices of 30, so 60 characters at most
  // reach the bank.
  const QString debitore = TestoAsciiOIntero(t.Cella(ColDebitoreRiBa, riga));
  s.ImpostaCampoRiBa(11, 40, Fetta(debitore, 1, 30), QStringLiteral("Descrizione del debitore"),
                     T::Testo, true);
  s.ImpostaCampoRiBa(41, 70, Fetta(debitore, 31, 30), QStringLiteral("Descrizione del debitore"),
                     T::Testo, false);
  s.ImpostaCampoRiBa(71, 86, t.Cella(ColCodFiscaleRiBa, riga), QStringLiteral("Codifica fiscale"),
                     T::Testo, true);
  s.ChiudiRecord();
}

void ScriviRecord40(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("40"));
  s.ImpostaCampoRiBa(11, 40, t.Cella(ColIndirizzoRiBa, riga), QStringLiteral("indirizzo"), T::Testo,
                     true);
  s.ImpostaCampoRiBa(41, 45, t.Cella(ColCapRiBa, riga), QStringLiteral("CAP"), T::Numerico, true);
  // Town and province are joined in the table; the CBI layout keeps the province apart in
  // positions 69-70, so a last word of two letters goes there.
  QString comune = PulisciTesto(t.Cella(ColComuneRiBa, riga));
  QString provincia;
  const qsizetype spazio = comune.lastIndexOf(u' ');
  // "MILANO MI" has its last blank at index 6 and 9 - 6 - 1 = 2 letters after it, so it splits
  // into "MILANO" and "MI". A name with no blank, or with a longer last word, stays whole and the
  // province is left blank.
  if (spazio > 0 && comune.size() - spazio - 1 == 2 && comune.at(spazio + 1).isLetter() &&
      comune.at(spazio + 2).isLetter()) {
    provincia = comune.mid(spazio + 1);
    comune = comune.left(spazio).trimmed();
  }
  s.ImpostaCampoRiBa(46, 68, comune, QStringLiteral("comune"), T::Testo, true);
  s.ImpostaCampoRiBa(69, 70, provincia, QStringLiteral("provincia"), T::Testo, false);
  s.ImpostaCampoRiBa(71, 120, t.Cella(ColBancaRiBa, riga), QStringLiteral("banca domiciliataria"),
                     T::Testo, false);
  s.ChiudiRecord();
}

void ScriviRecord50(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("50"));
  // Two slices of 40 follow; references past 80 characters are not written.
  const QString riferimenti = TestoAsciiOIntero(t.Cella(ColRiferimentiRiBa, riga));
  s.ImpostaCampoRiBa(11, 50, Fetta(riferimenti, 1, 40), QStringLiteral("riferimenti al debito"),
                     T::Testo, true);
  s.ImpostaCampoRiBa(51, 90, Fetta(riferimenti, 41, 40), QStringLiteral("riferimenti al debito"),
                     T::Testo, false);
  s.ImpostaCampoRiBa(101, 116, t.Banca(9), QStringLiteral("Codifica fiscale del creditore"),
                     T::Testo, true);
  s.ChiudiRecord();
}

void ScriviRecord51(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("51"));
  s.ImpostaCampoRiBa(11, 20, t.Cella(ColNumRicevutaRiBa, riga), QStringLiteral("numero ricevuta"),
                     T::Numerico, true);
  s.ImpostaCampoRiBa(21, 40, t.Banca(10), QStringLiteral("Denominazione creditore"), T::Testo,
                     true);
  s.ImpostaCampoRiBa(41, 55, t.Banca(11), QStringLiteral("provincia bollo virtuale"), T::Testo,
                     false);
  s.ImpostaCampoRiBa(56, 65, t.Banca(12), QStringLiteral("Numero autorizzazione"), T::Numerico,
                     false);
  // Optional: an empty date leaves blanks, while a wrong one is still an error.
  s.ImpostaDataRiBa(66, 71, t.Banca(13), QStringLiteral("Data autorizzazione"), false);
  s.ChiudiRecord();
}

// Past the progressive number no field is mandatory, so the record may be almost blank. It is
// written even then, because the count in EF assumes seven records for each receipt.
void ScriviRecord70(ScrittoreRiBa& s, const TabelleRiBa& t, int riga) {
  IniziaRicevuta(s, t, riga, QStringLiteral("70"));
  s.ImpostaCampoRiBa(89, 100, t.Cella(ColCircuitoRiBa, riga), QStringLiteral("indicatori circuito"),
                     T::Testo, false);
  s.ImpostaCampoRiBa(101, 101, t.Cella(ColTipoDocRiBa, riga), QStringLiteral("tipo documento"),
                     T::Numerico, false);
  s.ImpostaCampoRiBa(102, 102, t.Cella(ColEsitoRiBa, riga), QStringLiteral("flag richiesta esito"),
                     T::Numerico, false);
  s.ImpostaCampoRiBa(103, 103, t.Cella(ColAvvisoRiBa, riga), QStringLiteral("flag stampa avviso"),
                     T::Numerico, false);
  s.ImpostaCampoRiBa(104, 120, t.Cella(ColChiaviRiBa, riga), QStringLiteral("chiavi di controllo"),
                     T::Testo, false);
  s.ChiudiRecord();
}

FileRiBaComposto ComponiFileRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri) {
  FileRiBaComposto f;
  f.Valori = PreparaTotaliRiBa(tabelle, parametri);
  ScrittoreRiBa s(parametri);
  // Exactly the final size: two receipts make 16 records of 122 bytes, 1952 in all.
  s.Riserva(qsizetype(f.Valori.Record) * (LunghezzaRecord + 2));
  ScriviRecordIB(s, tabelle, f.Valori);
  for (int r = 1; r < tabelle.Righe(); ++r) {
    // Must stay the same test as in CalcolaTotaleRiBa; otherwise the records written would not
    // match the numbers and totals stated in EF.
    if (tabelle.Cella(ColImportoRiBa, r).trimmed().isEmpty()) continue;
    ScriviRecord14(s, tabelle, r, parametri.DataCreazione);
    ScriviRecord20(s, tabelle, r);
    ScriviRecord30(s, tabelle, r);
    ScriviRecord40(s, tabelle, r);
    ScriviRecord50(s, tabelle, r);
    ScriviRecord51(s, tabelle, r);
    ScriviRecord70(s, tabelle, r);
  }
  ScriviRecordEF(s, tabelle, f.Valori);
  f.Dati = s.Dati();
  f.Errori = s.Errori();
  return f;
}

// "incassi" becomes "incassi.txt"; a name with an extension is kept, and an empty one stays empty
// so that CreaFileRiBa can refuse it.
QString NomeFileRiBa(const QString& nome) {
  const QString n = nome.trimmed();
  if (n.isEmpty()) return n;
  return QFileInfo(n).suffix().isEmpty() ? n + QStringLiteral(".txt") : n;
}

// Returns true only when the file has been saved. The table's progressive numbers are rewritten
// even if the file is then refused.
bool CreaFileRiBa(TabelleRiBa& tabelle, const ParametriFileRiBa& parametri) {
  const QString percorso = NomeFileRiBa(parametri.NomeFile);
  if (percorso.isEmpty()) {
    MostraErrore(QStringLiteral("manca il nome del file per la Banca"));
    return false;
  }
  ApriMessaggioAttesa(QStringLiteral("Creo File RiBa"));
  const FileRiBaComposto f = ComponiFileRiBa(tabelle, parametri);
  if (!f.Errori.isEmpty()) {
    // The wait message is closed before an error is shown, here and on the path after the save.
    ChiudiMessaggio();
    // With 45 errors the message lists 40 and ends with "... e altri 5 errori".
    QStringList righe = f.Errori.mid(0, ErroriMostrati);
    if (f.Errori.size() > ErroriMostrati)
      righe.append(QStringLiteral("... e altri ") +
                   QString::number(f.Errori.size() - ErroriMostrati) + QStringLiteral(" errori"));
    MostraErrore(QStringLiteral("il file per la Banca non e' stato creato; correggere:\n") +
                 righe.join(u'\n'));
    return false;
  }
  QString motivo;
  const bool scritto = platform::SalvaFileIntero(percorso, f.Dati, &motivo);
  ChiudiMessaggio();
  if (!scritto) {
    ControllaIOScrittura(QStringLiteral("CreaFileRiBa"));
    MostraErrore(QStringLiteral("impossibile creare il file per la Banca ") + percorso +
                 QStringLiteral(" (") + motivo + u')');
    return false;
  }
  MostraTesto(QStringLiteral("Creazione file per la Banca terminata"));
  return true;
}

}  // namespace qo
