/*
 * Turns the results of a journal search into totals lines, print-column choices and article rows,
 * and keeps the search settings in a line-based text file. Both prints reach their totals through
 * one line builder and differ only in the cell widths they pass. The settings writer and reader
 * share two lists of check box names, and a value is known only by its line number, so a change of
 * order on one side must be made on the other. Building article rows also uses the shared article
 * archive, which supplies the VAT rate and extra columns.
 */
#include "warehouse/journal_search/journal_search_output.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/article_prices.h"
#include "registry/windows/categories.h"
#include "warehouse/article_info.h"
#include "warehouse/journal_search/journal_search.h"

#include <cmath>

namespace qo {

namespace {

// A name absent from the map gives an empty text, so its cell stays blank and the cells after it
// keep their column.
QString EtichettaPno(const QMap<QString, QString>& e, const char* nome) {
  return e.value(QLatin1String(nome));
}

// The first cell is a row title and goes to the left; the others are figures or their headings and
// go to the right, so that they line up under each other.
QString RigaCellePno(const QStringList& celle, int larghezza) {
  QString riga;
  for (int i = 0; i < celle.size(); ++i)
    riga +=
        i == 0 ? AllineaSinistra(celle.at(i), larghezza) : AllineaDestra(celle.at(i), larghezza);
  return riga;
}

constexpr int RigheVuoteParametriPno = 120;

}  // namespace

// With all three choices on, the result has 12 lines; with the profit alone it has 6, since the
// title and the seven-cell heading are written for any choice.
QStringList RigheTotaliPnota(const QMap<QString, QString>& e, bool quantita, bool importi,
                             bool utile, int w7, int w6) {
  QStringList r;
  if (!quantita && !importi && !utile) return r;
  r << QString() << QStringLiteral("Totali: ");
  r << RigaCellePno(
      {QString(), QStringLiteral("Fatture Differite"), QStringLiteral("Fatture Immediate"),
       QStringLiteral("Carico Manuale"), QStringLiteral("Fatture Differite"),
       QStringLiteral("Fatture Immediate"), EtichettaPno(e, "Label11")},
      w7);
  if (quantita)
    r << RigaCellePno(
        {QStringLiteral("Quantità"), EtichettaPno(e, "Label12"), EtichettaPno(e, "Label13"),
         EtichettaPno(e, "Label14"), EtichettaPno(e, "Label15"), EtichettaPno(e, "Label16"),
         EtichettaPno(e, "Label17")},
        w7);
  if (importi)
    r << RigaCellePno(
        {QStringLiteral("Importo"), EtichettaPno(e, "Label23"), EtichettaPno(e, "Label24"),
         EtichettaPno(e, "Label25"), EtichettaPno(e, "Label26"), EtichettaPno(e, "Label27"),
         EtichettaPno(e, "Label28")},
        w7);
  // The second block compares loads with sales and has four cells a row, hence the wider w6. Its
  // heading is needed as soon as one of its two rows is.
  if (quantita || importi) {
    r << QString();
    r << RigaCellePno({QString(), QStringLiteral("Carico"), QStringLiteral("Vendita"),
                       QStringLiteral("differenza")},
                      w6);
    if (quantita)
      r << RigaCellePno({QStringLiteral("Quantità"), EtichettaPno(e, "Label19"),
                         EtichettaPno(e, "Label20"), EtichettaPno(e, "Label22")},
                        w6);
    if (importi)
      r << RigaCellePno({QStringLiteral("Importo"), EtichettaPno(e, "Label30"),
                         EtichettaPno(e, "Label31"), EtichettaPno(e, "Label33")},
                        w6);
  }
  if (utile) r << QString() << EtichettaPno(e, "Label37") << EtichettaPno(e, "Label41");
  return r;
}

// Widths are rounded to the nearest character: a line of 80 gives 11 and 13, the same as the fixed
// widths of the notes, and a line of 132 gives 19 and 22.
QStringList RigheTotaliStampaPnota(const QMap<QString, QString>& e, bool quantita, bool importi,
                                   bool utile, int caratteriRiga) {
  return RigheTotaliPnota(e, quantita, importi, utile, int(std::lround(caratteriRiga / 7.0)),
                          int(std::lround(caratteriRiga / 6.0)));
}

QStringList RigheTotaliNotePnota(const QMap<QString, QString>& e, bool quantita, bool importi,
                                 bool utile) {
  return RigheTotaliPnota(e, quantita, importi, utile, 11, 13);
}

QString MascheraColonnePnota(const std::vector<bool>& stampate) {
  QString m;
  for (bool s : stampate) m += s ? u'S' : u'N';
  return m;
}

// The vector starts all true for an empty mask and all false otherwise, and then only an
// upper-case S turns a column on. "SN" over 4 columns gives true, false, false, false. A negative
// count is raised to 0 before it becomes an unsigned size.
std::vector<bool> ColonneMascheraPnota(const QString& maschera, int colonne) {
  std::vector<bool> v(std::size_t(std::max(0, colonne)), maschera.isEmpty());
  if (!maschera.isEmpty())
    for (int c = 0; c < colonne && c < maschera.size(); ++c)
      v[std::size_t(c)] = maschera.at(c) == u'S';
  return v;
}

// The group column may itself be one of the four value columns, which just sets the same flag
// twice. Columns outside 0 .. colonne - 1 are skipped, so the vector is not written out of range.
std::vector<bool> ColonneStampaRaggruppatePnota(int colonnaGruppo, int colonne) {
  std::vector<bool> v(std::size_t(std::max(0, colonne)), false);
  for (int c :
       {colonnaGruppo, int(ColPnImporto), int(ColPnCostoTot), int(ColPnUtile), int(ColPnRicarico)})
    if (c >= 0 && c < colonne) v[std::size_t(c)] = true;
  return v;
}

void RigheListaArticoliPnota(const std::vector<QStringList>& celle, RigheDocumento& righe,
                             bool& errore) {
  errore = false;
  const auto numero = [&errore](const QString& testo, int codice) {
    return testo.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(testo, codice, errore);
  };
  for (const QStringList& c : celle) {
    // A row with fewer cells than columns reads as blank in the absent ones.
    const auto cella = [&c](int n) { return n < c.size() ? c.at(n) : QString(); };
    // Tested before the row is allocated, so a skipped row leaves nothing to free.
    if (cella(ColPnData).trimmed().isEmpty()) continue;
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    Rec_DettFatt2v& r = riga->REC;
    r.CodArt = cella(ColPnCodice);
    r.DSCR = cella(ColPnDescrizione);
    // The sign comes from the kind cell: for a kind that takes goods out, a quantity of 5 at a
    // price of 2 gives -5 here and an amount of -10 below.
    r.QTA1 =
        numero(cella(ColPnQuantita), CodFormatoQuantita) * SegnoTipoMovimento(cella(ColPnTipo));
    r.PRZ = numero(cella(ColPnPrezzo), CodFormatoPrezzi);
    // Worked out from the price and the signed quantity, so both must be set first; the grid's own
    // amount cell is not read.
    riga->Importo3 = r.PRZ * r.QTA1;
    r.UM3 = cella(ColPnUM);
    r.CstUlt = numero(cella(ColPnCosto), CodFormatoCosti);
    // Category cells begin with the category number, and only that number is kept in the row.
    r.CodProd0 = NumeroIniziale(cella(ColPnCategoria0));
    r.CodProd1 = NumeroIniziale(cella(ColPnCategoria0 + 1));
    r.CodProd2 = NumeroIniziale(cella(ColPnCategoria0 + 2));
    r.CodProd3 = NumeroIniziale(cella(ColPnCategoria0 + 3));
    // The lookup must run first: the element used below is the one the archive holds after it. The
    // pointer tests then guard the reads through it.
    if (CercaArticoloLetto(r.CodArt) && ArchivioArticoli != nullptr &&
        ArchivioArticoli->PElemtr != nullptr) {
      const ELEM* articolo = ArchivioArticoli->PElemtr;
      r.IVA3 = ValoreCampoArticolo(articolo, 5);
      for (int k = 1; k <= NumColonneAggDoc; ++k)
        r.ColAgg2[k] = TestoCampoArticolo(articolo, CampoArticoloColonnaAgg(k));
    } else {
      r.IVA3 = IvaPredefinita;
    }
    // The row is handed over to righe here; this function does not free it.
    AccodaRiga(righe, riga);
  }
}

const QStringList& NomiCaselleParametriPnota() {
  static const QStringList nomi = {
      "CheckBox1",  "CheckBox10", "CheckBox11",   "CheckBox12",   "CheckBox13", "CheckBox14",
      "CheckBox15", "CheckBox16", "CheckBox17",   "CheckBox18",   "CheckBox19", "CheckBox2",
      "CheckBox20", "CheckBox21", "CheckBox22_p", "CheckBox23_p", "CheckBox24", "CheckBox25",
      "CheckBox26", "CheckBox27", "CheckBox28",   "CheckBox29",   "CheckBox3",  "CheckBox30",
      "CheckBox31", "CheckBox4",  "CheckBox5",    "CheckBox6",    "CheckBox7",  "CheckBox8",
      "CheckBox9"};
  return nomi;
}

const QStringList& NomiCaselleFinaliParametriPnota() {
  static const QStringList nomi = {"CheckBox_ttAcqu", "CheckBox_ttVend", "CheckBox_idz",
                                   "CheckBox01_01",   "CheckBox_Iva",    "CheckBox22_m",
                                   "CheckBox23_m"};
  return nomi;
}

// The lines are 31 boxes, 4 combos, 2 dates, 3 texts, 4 spins and 7 boxes, 51 in all, then 120
// empty ones and the marker, which makes 172. A box absent from the map is written as off, and an
// invalid date as 0.
QStringList RigheParametriRicercaPnota(const ParametriSalvatiPnota& p) {
  QStringList r;
  for (const QString& n : NomiCaselleParametriPnota()) r << RigaFlag(p.caselle.value(n));
  for (int c : p.combo) r << QString::number(c);
  r << FormattaNumeroSenzaSep(p.da.isValid() ? QDateInDateTime(p.da) : 0.0)
    << FormattaNumeroSenzaSep(p.a.isValid() ? QDateInDateTime(p.a) : 0.0);
  // Each text must stay on a single line, because the reader finds the later values by counting
  // lines.
  for (const QString& t : p.testi) r << PulisciControlli(t);
  for (int s : p.spin) r << FormattaNumeroSenzaSep(s);
  for (const QString& n : NomiCaselleFinaliParametriPnota()) r << RigaFlag(p.caselle.value(n));
  for (int i = 0; i < RigheVuoteParametriPno; ++i) r << QString();
  r << QStringLiteral("ScNfilVx9Ukj");
  return r;
}

bool SalvaParametriRicercaPnota(const QString& percorso, const ParametriSalvatiPnota& p) {
  QString motivo;
  const bool ok = platform::SalvaRigheTesto(percorso, RigheParametriRicercaPnota(p), &motivo);
  // Called after every write, failed or not; the message below appears only on failure.
  ControllaIOScrittura(QStringLiteral("SalvaIn"));
  if (!ok)
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso + QStringLiteral(" (") +
                 motivo + u')');
  return ok;
}

// Values are gathered in a local copy and assigned to p at the end, so an unreadable file changes
// nothing. A short file is padded with blank lines to 51, which read as box off, number 0 or empty
// text. A bad number does not stop the load: p is still replaced, the user is told and the result
// is true.
bool CaricaParametriRicercaPnota(const QString& percorso, const std::array<int, 4>& voci,
                                 ParametriSalvatiPnota& p) {
  QStringList righe;
  const bool letto = platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
  if (!letto) return false;
  while (righe.size() < 51) righe << QString();
  bool errore = false;
  // Takes line numbers from 1, as the file layout counts them.
  const auto riga = [&righe](int n) { return righe.at(n - 1); };
  // Each reading has its own flag, merged into errore, so a later good number cannot hide an
  // earlier bad one.
  const auto numero = [&](int n) {
    bool e = false;
    const double v = riga(n).trimmed().isEmpty() ? 0.0 : LeggiNumeroEsp(riga(n), e);
    errore = errore || e;
    return v;
  };
  ParametriSalvatiPnota q;
  int n = 1;
  for (const QString& nome : NomiCaselleParametriPnota())
    q.caselle[nome] = riga(n++) == QLatin1String("1");
  for (int i = 0; i < 4; ++i) {
    bool e = false;
    int v = riga(32 + i).trimmed().isEmpty() ? 0 : ConvertiInteroFlag(riga(32 + i), e);
    errore = errore || e;
    // Keeps the index within the items the combo has now: with 5 items a saved 9 becomes 4. With
    // no items the result is 0, not -1.
    if (v < 0) v = 0;
    if (v > voci[std::size_t(i)] - 1) v = std::max(0, voci[std::size_t(i)] - 1);
    q.combo[std::size_t(i)] = v;
  }
  q.da = DateTimeInQDate(numero(36));
  q.a = DateTimeInQDate(numero(37));
  for (int i = 0; i < 3; ++i) q.testi[std::size_t(i)] = riga(38 + i);
  for (int i = 0; i < 4; ++i) q.spin[std::size_t(i)] = int(std::lround(numero(41 + i)));
  n = 45;
  for (const QString& nome : NomiCaselleFinaliParametriPnota())
    q.caselle[nome] = riga(n++) == QLatin1String("1");
  p = q;
  SegnalaDatiErrati(errore, percorso);
  return true;
}

}  // namespace qo
