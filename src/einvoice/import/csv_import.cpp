/*
 * Reads documents from delimited or fixed-width text, following parameters that give every field a
 * position, a length and a default or conversion. LoadParImp and SaveParImp keep these parameters
 * in a line-by-line file. SeparaDocumenti cuts a file holding several documents into numbered
 * parts, while LeggiInteroDoc reads one file into one document: it tells header records from rows,
 * and ImportaTestata and ImportaRiga fetch each field through ValoreCampo, which extracts and then
 * converts it. The importer holds the error flags and the last split record; LeggiInteroDoc resets
 * the flags first and reports wrong data once at the end.
 */
#include "einvoice/import/csv_import.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_document_data.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/row_column_labels.h"
#include "registry/windows/categories.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace qo {

namespace {

const QString kCsvVersione = QStringLiteral("VersQOR_14.12_2020");
// Closes the general block and each of the two tables. LoadParImp skips forward to it, so lines
// standing between the last known value and the marker are ignored.
const QString kCsvFineDati = QStringLiteral("##FineDatiParImp##");

// Keeps digits, signs, commas and points: "EUR 1.250,00" becomes "1.250,00". The plus sign has to
// survive because a row discount may be written as "10+5".
QString CsvSoloNumerici(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
        c == QLatin1Char('.'))
      r += c;
  return r;
}

// Only the first character counts, so "Si" and "s" mean yes, while an empty text or one that
// starts with a blank means no.
bool CsvSi(const QString& s) {
  return s.startsWith(QLatin1Char('S')) || s.startsWith(QLatin1Char('s'));
}

// The eight date layouts, longer ones before the shorter ones they contain, with the 1-based
// positions and lengths of day, month and year.
struct CsvLayoutData {
  const char* nome;
  int g, lg, m, lm, a, la;
};
// The first name found wins, so the order matters: "AAAAMMGG" contains "AAMMGG", and with the
// short one first "20240315" would give "03/24/20" instead of "15/03/2024".
constexpr CsvLayoutData kCsvLayoutDate[] = {
    {"AAAAMMGG", 7, 2, 5, 2, 1, 4}, {"AAMMGG", 5, 2, 3, 2, 1, 2},   {"AAAAGGMM", 5, 2, 7, 2, 1, 4},
    {"AAGGMM", 3, 2, 5, 2, 1, 2},   {"MMAAAAGG", 7, 2, 1, 2, 3, 4}, {"MMAAGG", 5, 2, 1, 2, 3, 2},
    {"MMGGAAAA", 3, 2, 1, 2, 5, 4}, {"MMGGAA", 3, 2, 1, 2, 5, 2},
};

}  // namespace

// --- Parameters.

ParametriCsv ParametriImpDefault() {
  // Field n is read from position n + 2 because positions 1 and 2 hold the record type and the
  // progressive, as RigheDocumentoCsv writes them. Both tables start again from position 3, since
  // header and row are separate records.
  ParametriCsv p;
  for (int n = 1; n <= RigheCampiTestataCsv; ++n)
    p.Testata[n - 1] = {QString::number(n + 2), QStringLiteral("9999"), QStringLiteral("S"),
                        QStringLiteral("N"), QString()};
  for (int n = 1; n <= RigheCampiDettaglioCsv; ++n)
    p.Dettaglio[n - 1] = {QString::number(n + 2), QStringLiteral("9999"), QStringLiteral("S"),
                          QStringLiteral("N"), QString()};
  return p;
}

void InizializzaTabelleCsv(ParametriCsv& p) {
  // In the delimited layout 9999 means in practice the whole field. In the fixed-width layout the
  // length is left blank, and a field without a length is not read until someone enters one.
  const QString lung = p.Layout == 0 ? QStringLiteral("9999") : QString();
  for (auto* tabella : {&p.Testata, &p.Dettaglio})
    for (RigaCampoCsv& r : *tabella)
      r = {QString(), lung, QStringLiteral("S"), QString(), QString()};
}

QString NomeFileImportDefault(int tipo, int serie) {
  static const char* const kNomi[] = {"ImpFat",   "ImpDdt",   "ImpOrCl", "ImpPre",
                                      "ImpFatFo", "ImpDdtFo", "ImpOrFo"};
  // A type outside 1 to 7 falls back to "ImpPre", and the series is clamped to 0 to 11 before its
  // letter is asked for.
  const QString nome =
      tipo >= 1 && tipo <= 7 ? QString::fromLatin1(kNomi[tipo - 1]) : QStringLiteral("ImpPre");
  return nome + LetteraBollettario(std::clamp(serie, 0, 11));
}

QString PercorsoParametriCsv(const QString& nome) {
  // A blank name gives an empty path, which LoadParImp answers with the defaults and SaveParImp
  // with an error message.
  if (nome.trimmed().isEmpty()) return QString();
  return CompletaPercorso(CartellaArchivi(),
                          CambiaEstensione(nome.trimmed(), QStringLiteral("pid")));
}

// Reads the values strictly in the order SaveParImp writes them, one per line, into a local set
// that replaces p only at the end. Without a readable file p receives the defaults and the result
// is false; wrong numbers are reported, but the set is still used and the result is true.
bool LoadParImp(const QString& percorso, ParametriCsv& p) {
  QStringList righe;
  if (percorso.trimmed().isEmpty() || !platform::LeggiRigheTesto(percorso, righe)) {
    p = ParametriImpDefault();
    return false;
  }
  bool errore = false;
  qsizetype i = 0;
  // Past the end of the file this gives empty texts, so a file that is cut short yields blank
  // values rather than a read outside the list.
  auto riga = [&]() -> QString { return i < righe.size() ? righe[i++] : QString(); };
  auto intero = [&]() { return ConvertiInteroFlag(riga().trimmed(), errore); };
  // These values are written by FormattaNumeroSenzaSep, so they are read as reals and rounded to
  // the nearest whole number.
  auto numero = [&]() {
    return static_cast<int>(std::lround(ConvertiRealeFlag(riga().trimmed(), 30, errore)));
  };
  // The error goes into a local variable: an unreadable flag does not raise the warning about
  // wrong data that the numbers raise.
  auto flag = [&]() {
    bool e = false;
    return ConvertiInteroFlag(riga().trimmed(), e) > 0;
  };
  ParametriCsv n;
  riga();  // the version tag: any is accepted
  n.Layout = LimitaIndice(intero(), 2);
  n.Delimitatore = LimitaIndice(intero(), NumeroDelimitatoriCsv);
  n.Qualificatore = LimitaIndice(intero(), 3);
  n.RigheDaSaltare = std::max(0, numero());
  n.CampiPerRecord = numero();
  n.PosProgressivo = numero();
  n.LungProgressivo = numero();
  n.PosTipoRecord = numero();
  n.LungTipoRecord = numero();
  flag();  // reserved
  n.Anteprima = flag();
  n.PulisciNumerici = flag();
  n.FileDati = riga();
  n.ValoreTestata = riga();
  n.ValoreDettaglio = riga();
  n.UnaRiga = flag();
  n.DocPerFile = flag();
  n.DocPerRiga = flag();
  n.CompletaRighe = flag();
  while (i < righe.size() && righe[i].trimmed() != kCsvFineDati) ++i;
  // Steps over the marker. If the marker was missing, i ends up beyond the list, where riga()
  // returns empty texts and the loops below do not run.
  ++i;
  for (auto* tabella : {&n.Testata, &n.Dettaglio}) {
    const int conteggio = intero();
    // The stored column count is one more than the cells of a row, so with the 6 that SaveParImp
    // writes, five lines are read for each row.
    const int colonne = intero();
    // Rows that the file does not contain stay blank, and a field with a blank position is not
    // read; they do not fall back to the default positions.
    for (RigaCampoCsv& r : *tabella) r = RigaCampoCsv{};
    for (int k = 0; k < conteggio && i < righe.size(); ++k)
      for (int c = 0; c < colonne - 1; ++c) {
        const QString v = riga();
        // Rows beyond the table, like columns beyond the fifth, are still read and then dropped,
        // so that the following lines keep their place.
        if (k >= static_cast<int>(tabella->size())) continue;
        RigaCampoCsv& r = (*tabella)[static_cast<std::size_t>(k)];
        QString* colonna[] = {&r.Posizione, &r.Lunghezza, &r.Leggi, &r.Iniz, &r.Valore};
        if (c < 5) *colonna[c] = v;
      }
    while (i < righe.size() && righe[i].trimmed() != kCsvFineDati) ++i;
    ++i;
  }
  SegnalaDatiErrati(errore, QString());
  // TipoRecord and Progressivo cut their text to this length, so a zero would leave both empty and
  // no record would be recognised.
  if (n.LungTipoRecord == 0) n.LungTipoRecord = 99;
  if (n.LungProgressivo == 0) n.LungProgressivo = 99;
  if (n.CampiPerRecord < 1) n.CampiPerRecord = 1;
  p = n;
  return true;
}

// Writes the parameters one per line; LoadParImp knows each value only by its place, so a change
// of order must be made in both. A blank path or a failed save shows a message and returns false.
bool SaveParImp(const QString& percorso, const ParametriCsv& p) {
  QStringList r;
  // Zero is written as an empty line.
  auto intero = [&](int v) { r << (v == 0 ? QString() : QString::number(v)); };
  auto numero = [&](int v) { r << FormattaNumeroSenzaSep(v); };
  auto flag = [&](bool v) { r << (v ? QStringLiteral("1") : QString()); };
  r << kCsvVersione;
  intero(p.Layout);
  intero(p.Delimitatore);
  intero(p.Qualificatore);
  numero(p.RigheDaSaltare);
  numero(p.CampiPerRecord);
  numero(p.PosProgressivo);
  numero(p.LungProgressivo);
  numero(p.PosTipoRecord);
  numero(p.LungTipoRecord);
  // Fills the reserved line that LoadParImp reads and discards; without it every later value would
  // move up by one.
  flag(false);
  flag(p.Anteprima);
  flag(p.PulisciNumerici);
  // A line break inside one of these texts would push every following value one line down, so
  // control characters are taken out first.
  r << TogliControlli(p.FileDati) << TogliControlli(p.ValoreTestata)
    << TogliControlli(p.ValoreDettaglio);
  flag(p.UnaRiga);
  flag(p.DocPerFile);
  flag(p.DocPerRiga);
  flag(p.CompletaRighe);
  // LoadParImp passes over these blank lines on its way to the marker and does not count them.
  for (int k = 0; k < 30; ++k) r << QString();
  r << kCsvFineDati;
  for (const auto* tabella : {&p.Testata, &p.Dettaglio}) {
    intero(static_cast<int>(tabella->size()));
    // Five cells follow for each row: position, length, read, preset and value. The number written
    // is 6 because LoadParImp subtracts one.
    intero(6);
    for (const RigaCampoCsv& c : *tabella)
      r << TogliControlli(c.Posizione) << TogliControlli(c.Lunghezza)
        << TogliControlli(c.Leggi) << TogliControlli(c.Iniz) << TogliControlli(c.Valore);
    for (int k = 0; k < 30; ++k) r << QString();
    r << kCsvFineDati;
  }
  QString errore;
  if (percorso.trimmed().isEmpty() || !platform::SalvaRigheTesto(percorso, r, &errore)) {
    MostraErrore(QStringLiteral("Nel salvataggio dei parametri d'importazione (") + percorso +
                 QStringLiteral(")") +
                 (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore));
    return false;
  }
  return true;
}

// --- Fields and conversions.

QString TestoDelimitatoreCsv(int indice) {
  // The index is what the parameter files store, so entries must keep their places. The entry for
  // DelimitatoreInvioCsv has to be a tab, because LeggiRecord joins the lines of such a record
  // with tabs. Entry 0 is empty and makes the whole record a single field.
  static const char* const kDelimitatori[] = {"",  ",", "\t", ";",  ":", " ", "$", "#",
                                              "@", "^", "*",  "\t", "|", "/", "\\"};
  if (indice < 0 || indice >= NumeroDelimitatoriCsv) return QString();
  return QString::fromLatin1(kDelimitatori[indice]);
}

QString TestoQualificatoreCsv(int indice) {
  if (indice == 1) return QStringLiteral("\"");
  if (indice == 2) return QStringLiteral("'");
  return QString();
}

// Splits a record into cleaned fields. With ";" and a double quote as qualifier, a;"b;c";d gives
// the three fields a, b;c and d. A delimiter at the end adds a last empty field, and an empty
// record still gives one empty field.
QStringList CampiRecordCsv(const QString& record, const QString& delimitatore,
                           const QString& qualificatore) {
  QStringList campi;
  if (delimitatore.isEmpty()) {
    campi << PulisciTesto(record);
    return campi;
  }
  qsizetype i = 0;
  const qsizetype n = record.size();
  while (true) {
    // Blanks before a qualifier do not keep it from opening the field.
    qsizetype inizio = i;
    // The check for the delimiter is needed when it is itself a tab or a blank: without it the
    // loop would run over empty fields and take a later qualified field in their place.
    while (inizio < n && record[inizio].unicode() < 33 &&
           !record.mid(inizio).startsWith(delimitatore))
      ++inizio;
    if (!qualificatore.isEmpty() && record.mid(inizio, qualificatore.size()) == qualificatore) {
      QString campo;
      qsizetype j = inizio + qualificatore.size();
      while (j < n) {
        if (record.mid(j, qualificatore.size()) == qualificatore) {
          // Two qualifiers in a row stand for one inside the text, so "a""b" gives a"b. A single
          // one closes the field, and a field that is never closed takes the rest of the record.
          if (record.mid(j + qualificatore.size(), qualificatore.size()) == qualificatore) {
            campo += qualificatore;
            j += 2 * qualificatore.size();
            continue;
          }
          j += qualificatore.size();
          break;
        }
        campo += record[j++];
      }
      campi << PulisciTesto(campo);
      // The search starts after the closing qualifier, so delimiters inside the field are not
      // seen; whatever stands between the closing qualifier and the next delimiter is dropped.
      const qsizetype d = record.indexOf(delimitatore, j);
      if (d < 0) break;
      i = d + delimitatore.size();
      continue;
    }
    const qsizetype d = record.indexOf(delimitatore, i);
    if (d < 0) {
      campi << PulisciTesto(record.mid(i));
      break;
    }
    campi << PulisciTesto(record.mid(i, d - i));
    i = d + delimitatore.size();
  }
  return campi;
}

// Applies the codes found in the conversion text in a fixed order, each one to the result of the
// one before, whatever their order in the text. An empty value is returned as it is, so a
// conversion cannot supply a missing one.
QString ConvertiValoreCsv(const QString& valoreIn, const QString& conversioneIn) {
  QString v = valoreIn;
  const QString conv = conversioneIn.trimmed().toUpper();
  if (v.isEmpty() || conv.isEmpty()) return v;
  // Only digits remain, without sign or decimals: "N. 45/A" becomes "45".
  if (conv.contains(QLatin1String("$NUM"))) {
    QString r;
    for (QChar c : v)
      if (c.isDigit()) r += c;
    v = r;
  }
  // Blanks are kept here so that $PP and $EPP can still split the value afterwards.
  if (conv.contains(QLatin1String("$REAL"))) {
    QString r;
    for (QChar c : v)
      if (c == QLatin1Char(' ') || c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char(',') ||
          c == QLatin1Char('-') || c == QLatin1Char('.'))
        r += c;
    v = r;
  }
  // $PP keeps the part before the first blank and $EPP the part after it: "10 PZ" gives "10" or
  // "PZ". A value without a blank is left whole by both.
  if (conv.contains(QLatin1String("$PP"))) {
    const qsizetype b = v.indexOf(QLatin1Char(' '));
    v = (b < 0 ? v : v.left(b)).trimmed();
  }
  if (conv.contains(QLatin1String("$EPP"))) {
    const qsizetype b = v.indexOf(QLatin1Char(' '));
    if (b >= 0) v = v.mid(b).trimmed();
  }
  {
    // Puts a decimal comma n places from the right: with $DC2, "12345" becomes "123,45". The loop
    // stops at the length of the value, so the insertion point cannot become negative.
    const qsizetype lunghezza = v.size();
    for (int n = 1; n <= std::min<qsizetype>(8, lunghezza); ++n)
      if (conv.contains(QStringLiteral("$DC") + QString::number(n)))
        v.insert(lunghezza - n, QLatin1Char(','));
  }
  const qsizetype fx = conv.indexOf(QLatin1String("$FX("));
  if (fx >= 0) {
    // The expression keeps the case of the conversion text as typed.
    const QString originale = conversioneIn.trimmed();
    // fx was found in the trimmed upper-case copy, which is why the original is trimmed too before
    // the position is used on it. The expression ends at the first closing bracket, or at the end
    // of the text if there is none.
    const qsizetype inizio = fx + 4;
    const qsizetype fine = originale.indexOf(QLatin1Char(')'), inizio);
    QString espressione = fine < 0 ? originale.mid(inizio) : originale.mid(inizio, fine - inizio);
    // With the value 5, "$DT*2" becomes "5*2". If ConvertiNumero does not accept the result as a
    // number, the text with the value filled in becomes the field.
    espressione.replace(QLatin1String("$DT"), v, Qt::CaseInsensitive);
    double x = 0;
    if (ConvertiNumero(espressione, x, 30))
      v = FormattaNumero(30, true, x).trimmed();
    else
      v = espressione;
  }
  // The two digits of the code are the number passed to both the reading and the formatting. They
  // are always two, so $AR01 cannot be mistaken for $AR12. A value that is not a number stays
  // unchanged.
  for (int nn = 1; nn <= 32; ++nn) {
    const QString codice =
        QStringLiteral("$AR") + QString::number(nn).rightJustified(2, QLatin1Char('0'));
    if (!conv.contains(codice)) continue;
    double x = 0;
    if (ConvertiNumero(v, x, nn)) v = FormattaNumero(nn, true, x).trimmed();
  }
  // Separators are dropped from the layout and from the value alike, so "AAAA-MM-GG" is recognised
  // as AAAAMMGG and "2024-03-15" becomes "15/03/2024". Day and month need two digits each, since
  // they are cut out by position.
  QString lettere;
  for (QChar c : conv)
    if (c.isLetterOrNumber()) lettere += c;
  for (const CsvLayoutData& l : kCsvLayoutDate) {
    if (!lettere.contains(QLatin1String(l.nome))) continue;
    QString cifre;
    for (QChar c : v)
      if (c.isDigit()) cifre += c;
    // A value without any digit is no date and becomes empty, which ImportaTestata then takes as
    // no date rather than as an error.
    if (cifre.isEmpty()) {
      v.clear();
      break;
    }
    v = cifre.mid(l.g - 1, l.lg) + QLatin1Char('/') + cifre.mid(l.m - 1, l.lm) + QLatin1Char('/') +
        cifre.mid(l.a - 1, l.la);
    break;
  }
  return v;
}

// Tells whether a value means yes. What remains of the conversion text once the codes are removed
// is the word for yes, or "S" when nothing remains: with "X" as conversion, "x" is yes and "S" is
// no. The whole word must match, and an empty value is always no.
bool FlagValoreCsv(const QString& valore, const QString& conversione, bool predefinito) {
  QString parola = conversione.trimmed().toUpper();
  // For a preset field the text is the value itself and not a conversion, so it is compared with
  // "S".
  if (predefinito) parola.clear();
  for (const char* codice : {"$NUM", "$REAL", "$EPP", "$PP", "$FX(", "$DT", ")"})
    parola.remove(QLatin1String(codice));
  for (int n = 1; n <= 8; ++n) parola.remove(QStringLiteral("$DC") + QString::number(n));
  // The table's order matters here too: removing "AAMMGG" first would leave "AA" behind from
  // "AAAAMMGG", and that rest would become the word for yes.
  for (const CsvLayoutData& l : kCsvLayoutDate) parola.remove(QLatin1String(l.nome));
  parola = parola.trimmed();
  if (parola.isEmpty()) parola = QStringLiteral("S");
  return valore.trimmed().toUpper() == parola;
}

// Names the fields that EstraiCampo treats as numbers: they take only the first of several joined
// positions and, if PulisciNumerici is on, lose every character that cannot belong to a number. In
// the header these are just fields 13 to 15.
bool CampoNumericoCsv(bool testata, int n) {
  if (testata) return n >= 13 && n <= 15;
  return n == 3 || (n >= 5 && n <= 15) || (n >= 21 && n <= 24);
}

// --- Labels.

QString EtichettaCampoTestataCsv(int n, int tipo) {
  static const char* const kPrimi[] = {
      "Numero Documento",        "Nome Documento",         "Nome Destinatario",
      "Cont. Nome Destinatario", "Indirizzo Destinatario", "CAP Destinatario",
      "Citta' Destinatario",     "Provincia Destinatario", "Zona Destinatario",
      "Nome Dest. Merce",        "Indirizzo Dest. Merce",  "Citta' Dest. Merce"};
  if (n >= 1 && n <= 12) return QString::fromLatin1(kPrimi[n - 1]);
  if (n >= 13 && n <= 15) return NomeTipoCategoria(n - 13);
  // Must come before the switch: the labels of these fields are built from shared texts, which
  // have to suit the document type first.
  if (n >= 29 && n <= 37) EtichetteSpeseDoc(tipo);
  switch (n) {
    case 16:
      return QStringLiteral("Data doc.");
    case 17:
      return QStringLiteral("Partita IVA");
    case 18:
      return QStringLiteral("Codice Fiscale");
    case 19:
      return QStringLiteral("Nota di Credito S/N");
    case 20:
      return QStringLiteral("Doc. Differito S/N");
    case 21:
      return QStringLiteral("Fattura Elettronica S/N");
    case 22:
      return QStringLiteral("Fattura El. Semplificata S/N");
    case 23:
      return QStringLiteral("Split Payment S/N");
    case 24:
      return QStringLiteral("Sconto 1 %");
    case 25:
      return QStringLiteral("Sconto 2 %");
    case 26:
      return QStringLiteral("Sconto 3 %");
    case 27:
      return QStringLiteral("Sconto Aggiuntivo");
    case 28:
      return QStringLiteral("Listino");
    case 29:
      return EtichettaTrasporto;
    case 30:
      return QStringLiteral("IVA ") + EtichettaTrasporto;
    case 31:
      return EtichettaSpeseVarie;
    case 32:
      return QStringLiteral("IVA ") + EtichettaSpeseVarie;
    case 33:
      return EtichettaSpeseBolli;
    case 34:
      return EtichettaRitenuta + QStringLiteral(" %");
    case 35:
      return QStringLiteral("% Imp. soggetto a Ritenuta");
    case 36:
      return EtichettaContributi + QStringLiteral(" %");
    case 37:
      return QStringLiteral("IVA ") + EtichettaContributi;
    case 38:
      return QStringLiteral("Tipo Contributi");
    case 39:
      return QStringLiteral("% esenzione CONAI");
    case 40:
      return QStringLiteral("Codice scadenze");
    case 41:
      return QStringLiteral("Data Incasso");
    case 42:
      return QStringLiteral("Descrizione Incasso");
    case 43:
      return QStringLiteral("Importo Incasso");
    case 44:
      return QStringLiteral("Data Consegna");
    case 45:
      return QStringLiteral("Data Registrazione");
    case 61:
      return QStringLiteral("Tipo Documento");
    case 62:
      return QStringLiteral("Imposta di bollo");
    case 63:
      return QStringLiteral("Divisa");
    case 64:
      return QStringLiteral("Causale");
    case 65:
      return QStringLiteral("Tabella DDT");
    case 66:
      return QStringLiteral("Tabella Ordine Acquisto");
    case 67:
      return QStringLiteral("Tabella Fatture Collegate");
    case 68:
      return QStringLiteral("Tabella Contratto");
    case 69:
      return QStringLiteral("Tabella Convenzione");
    case 70:
      return QStringLiteral("Tabella Ricezione");
    case 71:
      return QStringLiteral("Tabella SAL");
    case 72:
      return QStringLiteral("Rif. Amministrazione 1.2.6");
    case 73:
      return QStringLiteral("Codice Uff./SdI");
    case 74:
      return QStringLiteral("Cl - Progressivo invio");
    case 75:
      return QStringLiteral("Cl - Progressivo file");
    case 76:
      return QStringLiteral("Cl - N. Invio");
    case 77:
      return QStringLiteral("Cl - Titolo Onorifico");
    case 78:
      return QStringLiteral("Cl - Numero codice EORI");
    case 79:
      return QStringLiteral("Cl - Persona Fisica");
    case 80:
      return QStringLiteral("Cl - Paese");
    case 81:
      return QStringLiteral("Cl - Fattura verso PA S/N");
    case 82:
      return QStringLiteral("Cl - pec");
    case 83:
      return QStringLiteral("Pagamento - Condizioni");
    case 84:
      return QStringLiteral("Tabella Pagamenti");
    case 85:
      return QStringLiteral("Tipo Ritenuta d'acconto");
    case 86:
      return QStringLiteral("Causale Pagamento della ritenuta");
    case 87:
      return QStringLiteral("Tipo Cassa Previdenza");
    case 88:
      return QStringLiteral("Natura eventuale esenzione IVA");
    case 89:
      return QStringLiteral("Riferimento Amministrazione");
    default:
      break;
  }
  // Field 121 is question 1 and field 153 question 33.
  if (n >= 121 && n <= 153) return TestoDomanda(n - 120);
  if (n >= 154 && n <= 165) {
    // Date and amount alternate: 156 gives j = 2 and an even offset, so "Data Scadenza 2", and 157
    // gives "Importo Scadenza 2".
    const int j = (n - 154) / 2 + 1;
    return ((n - 154) % 2 == 0 ? QStringLiteral("Data Scadenza ")
                               : QStringLiteral("Importo Scadenza ")) +
           QString::number(j);
  }
  return QString();
}

// Uses the same row field numbers as ImportaRiga. The four category codes are not in sequence:
// field 12 takes category 6, and fields 13 to 15 take categories 3 to 5.
QString EtichettaCampoDettaglioCsv(int n, int tipo) {
  switch (n) {
    case 1:
      return QStringLiteral("Codice ") + NomeElementoArticoli();
    case 2:
      return QStringLiteral("Descrizione ") + NomeElementoArticoli();
    case 3:
      return QStringLiteral("Quantita'");
    case 4:
      return QStringLiteral("Unita' di misura");
    case 5:
      return QStringLiteral("Prezzo Unitario");
    case 6:
      return QStringLiteral("Aliquota IVA");
    case 7:
      return QStringLiteral("Costo Unitario");
    case 8:
      return QStringLiteral("Sconto 1 %");
    case 9:
      return QStringLiteral("Sconto 2 %");
    case 10:
      return QStringLiteral("Sconto 3 %");
    case 11:
      return EtichettaColonnaColli(tipo, QStringLiteral("Consegnato"),
                                   QStringLiteral("Numero Colli"));
    case 12:
      return NomeTipoCategoria(6);
    case 13:
      return NomeTipoCategoria(3);
    case 14:
      return NomeTipoCategoria(4);
    case 15:
      return NomeTipoCategoria(5);
    case 16:
      return QStringLiteral("Importo (Qta*Prezzo)");
    default:
      break;
  }
  if (n >= 31 && n <= 42) return EtichettaColonnaAgg(QStringLiteral("Colonna aggiuntiva "), n - 30);
  return QString();
}

// --- Grid texts.

QString GrigliaInTestoCsv(const std::vector<std::vector<QString>>& righe, int primaColonna) {
  QString testo;
  for (const auto& riga : righe) {
    bool piena = false;
    for (std::size_t c = static_cast<std::size_t>(std::max(1, primaColonna) - 1); c < riga.size();
         ++c)
      if (!riga[c].trimmed().isEmpty()) piena = true;
    if (!piena) continue;
    QString t;
    for (std::size_t c = static_cast<std::size_t>(std::max(1, primaColonna) - 1); c < riga.size();
         ++c)
      t += FormattaCampo(riga[c]);
    // A section sign inside a cell would split the row in two on reading, so it becomes a blank
    // before the closing one is added.
    t.replace(QStringLiteral("\u00A7"), QStringLiteral(" "));
    testo += t + QStringLiteral("\u00A7");
  }
  return testo;
}

// Unpacks a text made by GrigliaInTestoCsv over the existing cells, adding rows where needed.
// Cells for which the text has no value keep what they held. Rows already present must have at
// least colonne cells, and no more than 301 rows are taken.
bool TestoInGrigliaCsv(const QString& testo, std::vector<std::vector<QString>>& righe, int colonne,
                       int primaColonna) {
  const QStringList parti = testo.split(QStringLiteral("\u00A7"));
  int r = 0;
  for (qsizetype k = 0; k < parti.size() && r < 301; ++k) {
    // The sign that closes the last row leaves an empty piece after it, which is not a row. An
    // empty piece in the middle does count and leaves its row unchanged.
    if (k == parti.size() - 1 && parti[k].isEmpty()) break;
    QString lista = parti[k];
    if (static_cast<int>(righe.size()) <= r) righe.emplace_back(static_cast<std::size_t>(colonne));
    auto& riga = righe[static_cast<std::size_t>(r)];
    for (int c = std::max(1, primaColonna); c <= colonne && !lista.isEmpty(); ++c)
      riga[static_cast<std::size_t>(c - 1)] = CampoSuccessivo(lista);
    ++r;
  }
  return !testo.isEmpty();
}

// --- The import.

QString NomeFileDocCsv(int n) {
  // SeparaDocumenti numbers the parts from 1 up to the count it returns.
  return PercorsoFileTmp(QStringLiteral("DocCsv_") + QString::number(n) + QStringLiteral(".tmp"));
}

QString PercorsoRisultatiCsv() {
  return PercorsoFileTmp(QStringLiteral("ImpDocCsv.tmp"));
}

// Works out once which fields are read and which are preset. A field is read only if it is marked
// so and has both a position and a length; it is preset only if it is marked so and has a value.
ImportatoreCsv::ImportatoreCsv(const ParametriCsv& p) : p_(p) {
  delimitatore_ = TestoDelimitatoreCsv(p_.Delimitatore);
  qualificatore_ = TestoQualificatoreCsv(p_.Qualificatore);
  auto prepara = [](const std::vector<RigaCampoCsv>& t, std::vector<bool>& letto,
                    std::vector<bool>& predef) {
    // One element more than the table, so that the vectors are indexed by field number from 1;
    // element 0 is not used.
    letto.assign(t.size() + 1, false);
    predef.assign(t.size() + 1, false);
    for (std::size_t k = 0; k < t.size(); ++k) {
      letto[k + 1] = CsvSi(t[k].Leggi) && !t[k].Posizione.trimmed().isEmpty() &&
                     !t[k].Lunghezza.trimmed().isEmpty();
      predef[k + 1] = CsvSi(t[k].Iniz) && !t[k].Valore.trimmed().isEmpty();
    }
  };
  prepara(p_.Testata, lettoT_, predefT_);
  prepara(p_.Dettaglio, lettoD_, predefD_);
}

// Keeps the last record split, because a header asks for well over a hundred fields of the same
// record. The delimiters are fixed by the constructor, so equal text means equal fields. The
// reference is good only until another record is asked for.
const QStringList& ImportatoreCsv::CampiDi(const QString& record) {
  if (!campiValidi_ || record != recordCampi_) {
    campi_ = CampiRecordCsv(record, delimitatore_, qualificatore_);
    recordCampi_ = record;
    campiValidi_ = true;
  }
  return campi_;
}

// In the fixed-width layout the position is a character and the length counts; otherwise the
// position is a field number and the length is applied later by the caller. Positions are counted
// from 1, and one outside the record gives an empty text.
QString ImportatoreCsv::CampoPosizione(const QString& record, int posizione, int lunghezza) {
  if (posizione <= 0) return QString();
  if (p_.Layout == 1) return record.mid(posizione - 1, std::abs(lunghezza));
  const QStringList& campi = CampiDi(record);
  return posizione <= campi.size() ? campi[posizione - 1] : QString();
}

QString ImportatoreCsv::Pulisci(const QString& v) const {
  // The qualifier removed from the start, and then from the end, when it stands there.
  QString r = v;
  // The closing qualifier goes only if there was an opening one, so a value such as 5" keeps its
  // sign.
  if (!qualificatore_.isEmpty() && r.startsWith(qualificatore_)) {
    r.remove(0, qualificatore_.size());
    if (r.endsWith(qualificatore_)) r.chop(qualificatore_.size());
  }
  return PulisciTesto(r);
}

// Fetches the raw text of field n, from the record if it is read and otherwise from the preset
// value, then cuts and cleans it. A field marked both read and preset is taken from the record.
QString ImportatoreCsv::EstraiCampo(bool testata, int n, const QString& record) {
  // Once the user has refused to go on, every field comes back empty until LeggiInteroDoc clears
  // the flag.
  if (erroreParametri_) return QString();
  const auto& tabella = testata ? p_.Testata : p_.Dettaglio;
  const auto& letti = testata ? lettoT_ : lettoD_;
  const auto& predef = testata ? predefT_ : predefD_;
  if (n < 1 || n > static_cast<int>(tabella.size())) return QString();
  const bool letto = letti[static_cast<std::size_t>(n)];
  if (!letto && !predef[static_cast<std::size_t>(n)]) return QString();
  const RigaCampoCsv& riga = tabella[static_cast<std::size_t>(n - 1)];
  const bool numerico = CampoNumericoCsv(testata, n);
  QString traccia;
  bool errore = false;
  const int lunghezza = ConvertiInteroFlag(riga.Lunghezza.trimmed(), errore);
  if (errore) traccia += QStringLiteral("Lung=") + riga.Lunghezza + QStringLiteral("   ");
  QString valore;
  // A length of 0 gives an empty field. After an unreadable length the work goes on, so that the
  // message can name the positions as well.
  if (lunghezza != 0 || errore) {
    if (letto) {
      // "3+4" joins fields 3 and 4 directly, and "3 + 4" puts a blank between them. For numbers
      // and in the fixed-width layout only the first position is used.
      QStringList parti = riga.Posizione.split(QLatin1Char('+'));
      if (numerico || p_.Layout == 1) parti = parti.mid(0, 1);
      const bool spazio = riga.Posizione.contains(QLatin1String(" + "));
      bool primo = true;
      for (const QString& parte : parti) {
        bool e = false;
        const int pos = ConvertiInteroFlag(parte.trimmed(), e);
        if (e) errore = true;
        if (errore) traccia += QStringLiteral("da Pos=") + parte + QStringLiteral("   ");
        // A position that is zero or unreadable is skipped without clearing primo, so the text
        // does not begin with a joining blank.
        if (pos <= 0) continue;
        if (spazio && !primo) valore += QLatin1Char(' ');
        valore += CampoPosizione(record, pos, lunghezza);
        primo = false;
      }
    } else {
      valore = riga.Valore;
    }
    if (p_.PulisciNumerici && numerico) valore = CsvSoloNumerici(valore);
    const int assoluta = std::abs(lunghezza);
    // A negative length counts from the right: with -4, "ABC1234" gives "1234", while 4 gives
    // "ABC1".
    if (lunghezza < 0 && valore.size() > assoluta)
      valore = valore.right(assoluta);
    else if (lunghezza != 0)
      valore = valore.left(assoluta);
    if (p_.Layout == 0 && !qualificatore_.isEmpty()) valore = Pulisci(valore);
    valore = PulisciTesto(valore);
  }
  if (errore && !ignoraErroriParametri_) {
    // The question is put once per document. Going on sets the flag that silences later errors;
    // refusing leaves erroreParametri_ set, which also ends the record loop of LeggiInteroDoc.
    erroreParametri_ = true;
    if (ConfermaTradotto(QStringLiteral("Errore nei dati numerici (") + traccia +
                         QStringLiteral("), continuo"))) {
      erroreParametri_ = false;
      ignoraErroriParametri_ = true;
    } else {
      return QString();
    }
  }
  return valore;
}

// The last column has two uses: for a preset field it is the value, otherwise it is the
// conversion. A preset field is therefore returned unconverted.
QString ImportatoreCsv::ValoreCampo(bool testata, int n, const QString& record) {
  const QString v = EstraiCampo(testata, n, record);
  if (v.isEmpty() || n < 1) return v;
  const auto& tabella = testata ? p_.Testata : p_.Dettaglio;
  const auto& predef = testata ? predefT_ : predefD_;
  if (n > static_cast<int>(tabella.size()) || predef[static_cast<std::size_t>(n)]) return v;
  return ConvertiValoreCsv(v, tabella[static_cast<std::size_t>(n - 1)].Valore);
}

int ImportatoreCsv::Intero(const QString& v) {
  // An unreadable number only sets erroreDati_; the import goes on and LeggiInteroDoc reports it
  // once at the end.
  return ConvertiInteroFlag(v.trimmed(), erroreDati_);
}

double ImportatoreCsv::Reale(const QString& v) {
  return ConvertiRealeFlag(v.trimmed(), 17, erroreDati_);
}

// Fills the header and the e-invoice data from one record; the numbers passed to the helpers are
// the field numbers of EtichettaCampoTestataCsv. Every listed field is assigned, so a field
// missing from the record overwrites the earlier value with an empty one.
void ImportatoreCsv::ImportaTestata(Documento& doc, DatiFatturaElettronica& fe,
                                    const QString& record) {
  Rec_TestFatt2v& t = doc.Testata.REC;
  auto testo = [&](int n) { return ValoreCampo(true, n, record); };
  auto intero = [&](int n) { return Intero(testo(n)); };
  auto reale = [&](int n) { return Reale(testo(n)); };
  auto flag = [&](int n) {
    const QString v = testo(n);
    return FlagValoreCsv(v, p_.Testata[static_cast<std::size_t>(n - 1)].Valore,
                         predefT_[static_cast<std::size_t>(n)]);
  };
  auto data = [&](int n, auto& g, auto& m, auto& a) {
    int gg = 0, mm = 0, aa = 0;
    const QString v = testo(n);
    // A blank date gives three zeros and is no error; only a text that LeggiData refuses is
    // flagged.
    if (!v.trimmed().isEmpty() && !LeggiData(v, gg, mm, aa)) erroreDati_ = true;
    g = static_cast<std::remove_reference_t<decltype(g)>>(gg);
    m = static_cast<std::remove_reference_t<decltype(m)>>(mm);
    a = static_cast<std::remove_reference_t<decltype(a)>>(aa);
  };

  t.ALFN_FATT2 = testo(1);
  t.NUM_FATT = t.ALFN_FATT2.trimmed().isEmpty() ? 0 : NumeroDaTestoAlfa(t.ALFN_FATT2).toInt();
  // A document number from which no number can be taken falls back to the one the new header
  // already has.
  if (t.NUM_FATT == 0 && !t.ALFN_FATT2.trimmed().isEmpty()) t.NUM_FATT = t.NumDoc;
  t.NomeDoc = testo(2);
  t.DestFattNom1 = testo(3);
  t.DestFattNom2 = testo(4);
  t.DestFattInd = testo(5);
  t.Cap = testo(6);
  t.DestFattCit = testo(7);
  t.Prov = testo(8);
  t.Zona = testo(9);
  t.DestMercNom = testo(10);
  t.DestMercInd = testo(11);
  t.DestMercCit = testo(12);
  t.CodCli1 = intero(13);
  t.CodCli2 = intero(14);
  t.CodCli3 = intero(15);
  data(16, t.DGG, t.DMM, t.DAA);
  t.PartitaIva = testo(17);
  t.CodiceFisc = testo(18);
  t.NotaCreditoOk = flag(19);
  t.TipoDocForn2 = flag(20) ? 10 : 11;
  t.FatturaPaOk = flag(21);
  t.FE_SemplificataOk = flag(22);
  t.SplitPaymentOk = flag(23);
  t.ScontoPerc1 = reale(24);
  t.SCONTO2PERC = intero(25);
  t.SCONTO3PERC = intero(26);
  t.ScontoPercAgg = reale(27);
  t.Listino = intero(28);
  t.TrasportoDoc = reale(29);
  t.IVATRASP = static_cast<float>(reale(30));
  t.SPEVARIE = reale(31);
  t.IVAVARIE = static_cast<float>(reale(32));
  t.SPEBOLLI = reale(33);
  t.PercRitAcc = static_cast<float>(reale(34));
  t.PercImpRit = static_cast<float>(reale(35));
  t.PercContrb3 = static_cast<float>(reale(36));
  t.IvaContrb3 = static_cast<float>(reale(37));
  // Clamped before the cast, since 300 would otherwise wrap round to 44 in a byte.
  t.TpContributi_123 = static_cast<std::uint8_t>(std::clamp(intero(38), 0, 255));
  t.PercEsenzCONAI = static_cast<float>(reale(39));
  t.COPASC9 = intero(40);
  data(41, t.IncG, t.IncM, t.IncA);
  t.TipoIncasso = testo(42);
  t.ImpIncasso = reale(43);
  data(44, t.CpG, t.CpM, t.CpA);
  data(45, t.RgG, t.RgM, t.RgA);

  // Due dates: the pairs whose date is not blank, counted first.
  QString scadenze;
  int conteggio = 0;
  for (int j = 1; j <= 6; ++j) {
    // Pair j uses fields 152 + 2j and 153 + 2j: 154 and 155 for the first, 164 and 165 for the
    // sixth. A pair without a date is dropped together with its amount.
    const QString d = testo(152 + 2 * j);
    const QString importo = testo(153 + 2 * j);
    if (d.trimmed().isEmpty()) continue;
    ++conteggio;
    scadenze += FormattaCampo(d) + FormattaCampo(importo);
  }
  // The count goes in front because RigheDocumentoCsv reads it first to know how many pairs
  // follow. Without due dates the text stays empty.
  t.sScadDoc = conteggio == 0 ? QString() : FormattaCampo(QString::number(conteggio)) + scadenze;

  // Additional questions: the text of column 6 names the question unless it is a default.
  for (int n = 1; n <= NumDomandeDoc; ++n) {
    const int campo = 120 + n;
    const RigaCampoCsv& r = p_.Testata[static_cast<std::size_t>(campo - 1)];
    t.DOMANDE3[n] = !predefT_[static_cast<std::size_t>(campo)] && !r.Valore.trimmed().isEmpty()
                        ? r.Valore
                        : TestoDomanda(n);
    t.RISPOSTE3[n] = testo(campo);
  }

  // The e-invoice data.
  fe.Cb_TipDoc4 = std::max(0, intero(61));
  fe.Ed_21162 = testo(62);
  fe.Cbt_Divisa4 = testo(63);
  // An empty field clears the tick and leaves the cells alone. The reasons grid has no tick, so it
  // passes a null pointer.
  auto griglia = [&](int n, GrigliaFE& g, int primaColonna, bool* spunta) {
    const QString v = testo(n);
    if (v.isEmpty()) {
      if (spunta) *spunta = false;
      return;
    }
    const bool piena = TestoInGrigliaCsv(v, g.righe, g.colonne, primaColonna);
    if (spunta) *spunta = piena;
    return;
  };
  griglia(64, fe.StringGrid_Causale, 1, nullptr);
  griglia(65, fe.StringGrid_218, 1, &fe.CheckBox_218);
  griglia(66, fe.StringGrid_212, 1, &fe.CheckBox_212);
  griglia(67, fe.StringGrid_216, 1, &fe.CheckBox_216);
  griglia(68, fe.StringGrid_213, 1, &fe.CheckBox_213);
  griglia(69, fe.StringGrid_214, 1, &fe.CheckBox_214);
  griglia(70, fe.StringGrid_215, 1, &fe.CheckBox_215);
  griglia(71, fe.StringGrid_217, 1, &fe.CheckBox_217);
  fe.Ed_Rif_126 = testo(72);
  fe.Ed_CodUf1 = testo(73);
  fe.Ed_NumInvio1 = testo(74);
  fe.Ed_ProgrFile1 = testo(75);
  fe.SpinEdit_Inv = std::max(1, intero(76));
  fe.Ed_TitOnor6 = testo(77);
  fe.Ed_NumEori6 = testo(78);
  fe.CheckBox_Fis6 = flag(79);
  fe.Ed_IT6 = testo(80);
  fe.RadioButton_UPA6 = flag(81);
  fe.RadioButton_Prv6 = !fe.RadioButton_UPA6;
  fe.Ed_PecCl1 = testo(82);
  fe.Cb_TipoPag6 = std::max(0, intero(83));
  {
    // The payments grid is filled from its second column; the first numbers the rows.
    const QString v = testo(84);
    if (v.isEmpty()) {
      fe.CheckBox_24 = false;
    } else {
      fe.CheckBox_24 = TestoInGrigliaCsv(v, fe.StringGrid_242.righe, fe.StringGrid_242.colonne, 2);
      // Each exported row ends with a section sign, so the number of signs is the number of rows.
      // Two rows get 1 and 2 in their first column, which the text does not carry.
      const int righe = static_cast<int>(std::count(v.begin(), v.end(), QChar(0x00A7)));
      for (int r = 1; r <= std::min(righe, fe.StringGrid_242.NumeroRighe()); ++r)
        fe.StringGrid_242.ImpostaCella(1, r, QString::number(r));
    }
  }
  fe.Cb_TipRit4 = std::max(0, intero(85));
  fe.Cb_CasPag4 = std::max(0, intero(86));
  fe.Cb_TpCas4 = std::max(0, intero(87));
  fe.Cb_EsCas4 = std::max(0, intero(88));
  fe.Ed_RifAmm4 = testo(89);
  // Must stay last: it packs fe into the single text the document stores, so anything put into fe
  // afterwards would be lost.
  t.sFattutaPa = ComponiDatiFatturaElettronica(fe);
}

// Builds one row from a record and hands it over to doc.Righe, so it is not deleted here. The row
// is cleared first, and the field numbers are those of EtichettaCampoDettaglioCsv.
void ImportatoreCsv::ImportaRiga(Documento& doc, const QString& record) {
  auto* riga = new ARTC;
  AzzeraRiga(*riga);
  Rec_DettFatt2v& r = riga->REC;
  auto testo = [&](int n) { return ValoreCampo(false, n, record); };
  auto reale = [&](int n) { return Reale(testo(n)); };
  auto intero = [&](int n) { return Intero(testo(n)); };
  r.CodArt = testo(1);
  r.DSCR = testo(2);
  r.QTA1 = reale(3);
  r.UM3 = testo(4);
  r.PRZ = reale(5);
  r.IVA3 = reale(6);
  r.CstUlt = reale(7);
  const QString sconto = testo(8);
  // A discount such as "10+5+2" fills all three discounts from one field; fields 9 and 10 are then
  // not read.
  if (sconto.contains(QLatin1Char('+'))) {
    LeggiScontiComposti(sconto, QStringLiteral("Sconto"), r.SC1, r.SC2, r.SC_3);
  } else {
    r.SC1 = Reale(sconto);
    r.SC2 = intero(9);
    r.SC_3 = intero(10);
  }
  r.Ncolli = reale(11);
  r.CodProd0 = intero(12);
  r.CodProd1 = intero(13);
  r.CodProd2 = intero(14);
  r.CodProd3 = intero(15);
  // A row amount takes precedence over the price read: 100 with quantity 4 gives a price of 25.
  // Without a quantity it is the quantity that is derived, 100 / 25 = 4, and it stays 0 when the
  // price is zero too.
  const double importo = reale(16);
  if (importo != 0) {
    if (r.QTA1 != 0)
      r.PRZ = importo / r.QTA1;
    else
      r.QTA1 = r.PRZ != 0 ? importo / r.PRZ : 0;
  }
  r.Numero = reale(21);
  r.Larghezza = reale(22);
  r.Altezza3 = reale(23);
  r.Profondita = reale(24);
  for (int n = 1; n <= NumColonneAggDoc; ++n) r.ColAgg2[n] = testo(30 + n);
  // Runs after all fields have been read, so that it starts from the imported values, and before
  // the row joins the list.
  if (p_.CompletaRighe) CompletaRigaDaArticolo(doc, riga);
  AccodaRiga(doc.Righe, riga);
}

// Gives the text that LeggiInteroDoc compares exactly with ValoreTestata and ValoreDettaglio. With
// PulisciNumerici on, letters are removed from it, so those two values must then be made of digits
// and number signs, such as "01". Without a position it is empty.
QString ImportatoreCsv::TipoRecord(const QString& record) {
  if (p_.PosTipoRecord <= 0) return QString();
  QString v = CampoPosizione(record, p_.PosTipoRecord, p_.LungTipoRecord);
  // In the delimited layout CampoPosizione ignores the length, so the cut is made here.
  v = v.left(p_.LungTipoRecord);
  if (p_.PulisciNumerici) v = CsvSoloNumerici(v);
  return Pulisci(v);
}

// Gives the key by which SeparaDocumenti groups records into documents, obtained in the same way
// as the record type.
QString ImportatoreCsv::Progressivo(const QString& record) {
  if (p_.PosProgressivo <= 0) return QString();
  QString v = CampoPosizione(record, p_.PosProgressivo, p_.LungProgressivo);
  v = v.left(p_.LungProgressivo);
  if (p_.PulisciNumerici) v = CsvSoloNumerici(v);
  return Pulisci(v);
}

// Takes the next record and moves i past it; the list is empty when only blank lines are left. It
// advances i whenever lines remain, which is what lets the loops of its callers end.
QStringList ImportatoreCsv::LeggiRecord(const QStringList& righe, qsizetype& i) const {
  QStringList r;
  if (p_.Delimitatore == DelimitatoreInvioCsv) {
    QString unito;
    // One field per line: three lines a, b and c become one text with a tab after each, the last
    // included. Blank lines count as empty fields here.
    for (int k = 0; k < std::max(1, p_.CampiPerRecord) && i < righe.size(); ++k)
      unito += PulisciTesto(righe[i++]) + QLatin1Char('\t');
    r << unito;
    return r;
  }
  while (i < righe.size()) {
    const QString riga = righe[i++];
    if (!riga.trimmed().isEmpty()) {
      r << riga;
      break;
    }
  }
  return r;
}

// Reads a whole file into doc, which is emptied first. The result says only whether the file could
// be read: wrong numbers or dates are reported by a message, and a counterpart that is missing
// from registro is told through nonTrovato.
bool ImportatoreCsv::LeggiInteroDoc(Documento& doc, RecArchivio* registro, bool& nonTrovato,
                                    const QString& file) {
  doc.Testata = TestataDocNuova();
  doc.RiepilogoIvaIncompleto = false;
  doc.Righe.Libera();
  doc.Testata.REC.sScadDoc.clear();
  nonTrovato = false;
  erroreDati_ = false;
  erroreParametri_ = false;
  ignoraErroriParametri_ = false;
  DatiFatturaElettronica fe;
  // An empty text puts the e-invoice data in their starting state before any header is read.
  CaricaDatiFatturaElettronica(QString(), fe);
  const QString titolo =
      QStringLiteral("Parametri per importare il documento da un file di testo o csv");

  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(file, righe);
  if (!letto) {
    MostraErrore(QStringLiteral("Nell'apertura del file ") + file);
  } else {
    // A file written in pieces (the split) holds its records already joined on one line each.
    const bool attesa = righe.size() > 3000;
    if (attesa) ApriMessaggio(QStringLiteral("Importo i dati"), true);
    risultati_.clear();
    risultati_ << QStringLiteral(" Risultati ") << QStringLiteral("Inizio - ") + titolo;
    // The lines to skip may be more than the file has, so the start is held at its end.
    qsizetype i = std::min<qsizetype>(p_.RigheDaSaltare, righe.size());
    int contati = 0;
    while (i < righe.size() && !erroreParametri_) {
      const QStringList record = LeggiRecord(righe, i);
      // A record of blank lines joined by tabs is also blank once trimmed, and is passed over.
      if (record.isEmpty() || record.first().trimmed().isEmpty()) continue;
      const QString& r = record.first();
      ++contati;
      if (attesa && contati % 100 == 0)
        AggiornaProgresso(static_cast<double>(i), static_cast<double>(righe.size()));
      // With one line per document row, every record carries the header too. The header is filled
      // again each time, so the last record decides it, while each record adds a row.
      if (p_.UnaRiga) {
        ImportaTestata(doc, fe, r);
        if (!erroreParametri_) ImportaRiga(doc, r);
      } else {
        const QString tipo = TipoRecord(r);
        // A record whose type is neither of the two is ignored.
        if (tipo == p_.ValoreTestata)
          ImportaTestata(doc, fe, r);
        else if (tipo == p_.ValoreDettaglio)
          ImportaRiga(doc, r);
      }
    }
    risultati_ << QStringLiteral("Fine - ") + titolo;
    if (attesa) ChiudiMessaggio();

    // The counterpart, by VAT number and tax code, then by name.
    nonTrovato = registro != nullptr;
    if (registro != nullptr) {
      Rec_TestFatt2v& t = doc.Testata.REC;
      auto norma = [](const QString& s) { return s.trimmed().toUpper(); };
      const QString piva = norma(t.PartitaIva), cf = norma(t.CodiceFisc),
                    nome = norma(t.DestFattNom1);
      const ELEM* trovato = nullptr;
      for (const ELEM* e = registro->PE; e != nullptr && trovato == nullptr; e = e->Psucc) {
        const QString ep = norma(TestoCampoElementoNum(registro, e, 9));
        const QString ec = norma(TestoCampoElementoNum(registro, e, 10));
        // With both codes given, both must match; with one, that one alone decides. The name is
        // compared only if the document has neither code. The first match in the list is kept.
        if (!piva.isEmpty() && !cf.isEmpty()) {
          if (ep == piva && ec == cf) trovato = e;
        } else if (!piva.isEmpty()) {
          if (ep == piva) trovato = e;
        } else if (!cf.isEmpty()) {
          if (ec == cf) trovato = e;
        } else if (!nome.isEmpty()) {
          if (norma(TestoCampoElementoNum(registro, e, 1)) == nome &&
              !(!ep.isEmpty() && !piva.isEmpty() && ep != piva) &&
              !(!ec.isEmpty() && !cf.isEmpty() && ec != cf))
            trovato = e;
        }
      }
      if (trovato != nullptr) {
        t.NOMECLIFATT = trovato->CodiceInt;
        nonTrovato = false;
      }
    }
    platform::SalvaRigheTesto(PercorsoRisultatiCsv(), risultati_);
  }
  SegnalaDatiErrati(erroreDati_, QStringLiteral("Leggi Documento in csv"));
  return letto;
}

// Cuts a file of several documents into temporary files, one for each, that LeggiInteroDoc can
// read with the same parameters. Returns the number of parts, 0 if the file is not to be split or
// cannot be read, and -1 if a part could not be saved.
int ImportatoreCsv::SeparaDocumenti(const QString& file) {
  if (p_.DocPerFile || !QFileInfo::exists(file)) return 0;
  // Without a progressive there is nothing to group by, unless each line is a document of its own.
  if (!p_.DocPerRiga && p_.PosProgressivo <= 0) return 0;
  QStringList tutte;
  if (!platform::LeggiRigheTesto(file, tutte)) return 0;
  QStringList righe;
  qsizetype i = std::min<qsizetype>(p_.RigheDaSaltare, tutte.size());
  if (p_.Delimitatore == DelimitatoreInvioCsv) {
    while (i < tutte.size()) righe << LeggiRecord(tutte, i);
  } else {
    righe = tutte.mid(i);
  }
  // Records without a progressive or of an unknown type are blanked, so that they end up in no
  // part. When one line carries header and row together there is no record type to check.
  if (!p_.DocPerRiga && !p_.UnaRiga)
    for (QString& r : righe) {
      if (r.trimmed().isEmpty()) continue;
      const QString tipo = TipoRecord(r);
      if (Progressivo(r).isEmpty() || (tipo != p_.ValoreTestata && tipo != p_.ValoreDettaglio))
        r.clear();
    }
  // Marks the records already placed in a part, so that the search for the next document passes
  // over them.
  std::vector<bool> presa(static_cast<std::size_t>(righe.size()), false);
  int documenti = 0;
  qsizetype prossima = 0;
  while (true) {
    QStringList documento;
    if (p_.DocPerRiga) {
      // A blank line holds no document: it is passed over rather than saved empty.
      while (prossima < righe.size() && righe[prossima].trimmed().isEmpty()) ++prossima;
      if (prossima >= righe.size()) break;
      documento << righe[prossima];
      presa[static_cast<std::size_t>(prossima)] = true;
      ++prossima;
    } else {
      QString progressivo;
      qsizetype k = 0;
      for (; k < righe.size(); ++k) {
        if (presa[static_cast<std::size_t>(k)] || righe[k].trimmed().isEmpty()) continue;
        progressivo = Progressivo(righe[k]);
        if (!progressivo.isEmpty()) break;
      }
      if (k >= righe.size()) break;
      // Collects every record with the same progressive, even when they are not next to each
      // other: 1, 2, 1 gives one document from the first and third records and another from the
      // second.
      for (; k < righe.size(); ++k) {
        if (presa[static_cast<std::size_t>(k)] || righe[k].trimmed().isEmpty()) continue;
        if (Progressivo(righe[k]) != progressivo) continue;
        documento << righe[k];
        presa[static_cast<std::size_t>(k)] = true;
      }
    }
    if (documento.isEmpty()) break;
    ++documenti;
    QStringList contenuto;
    // LeggiInteroDoc skips this many lines in each part as well; without the blank ones it would
    // lose the first records.
    for (int s = 0; s < p_.RigheDaSaltare; ++s) contenuto << QString();
    // Each record is already on one line: with the delimiter "invio" it is written one field
    // per line again, so that the import of the part joins it as it joins the whole file.
    for (const QString& r : documento) {
      if (p_.Delimitatore == DelimitatoreInvioCsv) {
        QStringList campi = r.split(QLatin1Char('\t'));
        // The joined record ends with a tab, so "a", "b" splits into a, b and an empty piece that
        // is no field. The list is then filled up to CampiPerRecord lines, so that the next record
        // starts where LeggiRecord expects it.
        if (!campi.isEmpty() && campi.last().isEmpty()) campi.removeLast();
        while (campi.size() < std::max(1, p_.CampiPerRecord)) campi << QString();
        contenuto << campi;
      } else {
        contenuto << r;
      }
    }
    QString errore;
    if (!platform::SalvaRigheTesto(NomeFileDocCsv(documenti), contenuto, &errore)) {
      MostraErrore(QStringLiteral("Nel salvataggio del file ") + NomeFileDocCsv(documenti) +
                   (errore.isEmpty() ? QString() : QStringLiteral(": ") + errore));
      // Removes the parts written so far, including the failed one, so that no incomplete set
      // remains.
      for (int k = 1; k <= documenti; ++k) platform::RimuoviFile(NomeFileDocCsv(k));
      return -1;
    }
  }
  return documenti;
}

}  // namespace qo
