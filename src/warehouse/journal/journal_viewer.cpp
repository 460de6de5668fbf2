/*
 * Filters the movements of one journal year, works out the scroll range, loads a page and converts
 * a movement to grid texts and back. The window first asks for the scroll position, then loads the
 * page from there, and the loader runs each record through the filter. The two conversions depend
 * on the same column order, so a column moved in one must move in the other. The globals here
 * outlive the window and carry the year and help switch to its next opening.
 */
#include "warehouse/journal/journal_viewer.h"

#include "documents/store/document_totals.h"
#include "documents/store/stock_movements.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/warehouse_names.h"
#include "registry/windows/categories.h"

#include <QDate>

#include <algorithm>

namespace qo {

int AnnoPnotaMag = 1962;
int NumMovimentiPnotaM = 0;
bool AggiornaScorrimentoOk = false;
int DataDaPnotaM = 0;
int DataAPnotaM = 0;
bool HelpPnotaMOk = false;

void AzzeraStatoVisualizzaPnota() {
  AnnoPnotaMag = 1962;
  NumMovimentiPnotaM = 0;
  AggiornaScorrimentoOk = false;
  DataDaPnotaM = 0;
  DataAPnotaM = 0;
  HelpPnotaMOk = false;
}

bool FiltroPnotaM::Completo() const {
  return std::all_of(tipi.begin(), tipi.end(), [](bool b) { return b; }) && !numero && !data &&
         !codice && !descrizione && !documento && !parte;
}

// Filter texts must arrive trimmed and in upper case, since only the record's side is converted
// here. Range ends are included.
bool FiltroPnotaMag(const REC_PNOT2v& r, const FiltroPnotaM& f) {
  const int tipo = r.TpMovPN;
  const bool tipoSempre = tipo >= 8 && tipo <= 11;
  // A kind beyond the last box, 14 or more, passes too, because no box could select it.
  if (!tipoSempre && tipo < int(f.tipi.size()) && !f.tipi[std::size_t(tipo)]) return false;
  if (f.numero && (r.NumPN < f.numeroDa || r.NumPN > f.numeroA)) return false;
  if (f.data) {
    const int chiave = CodificaData31(r.PNG, r.PNM, r.PNA);
    if (chiave < f.dataDa || chiave > f.dataA) return false;
  }
  if (f.codice && r.CodArt3.toUpper() != f.testoCodice) return false;
  if (f.descrizione && !r.Descr3.toUpper().contains(f.testoDescrizione)) return false;
  if (f.documento && r.nBolFat.toUpper() != f.testoDocumento) return false;
  if (f.parte && !r.ForCli.toUpper().contains(f.testoParte)) return false;
  return true;
}

// With 50 movements and no filter the position is 50 - 11 + 2 = 41, so the page shows 41 to 50.
// With numbers 20 to 30 selected the range is 20 to 30 and the position is raised to 20.
ScorrimentoPnotaM CalcolaScorrimentoPnota(int movimenti, const FiltroPnotaM& f) {
  ScorrimentoPnotaM s;
  s.minimo = 1;
  s.massimo = movimenti;
  if (f.numero) {
    if (f.numeroDa >= 2) s.minimo = f.numeroDa;
    if (f.numeroA < movimenti) s.massimo = f.numeroA;
  }
  s.minimo = std::clamp(s.minimo, 1, 99999999);
  s.massimo = std::clamp(s.massimo, 1, 99999999);
  // A filter starting past the last movement would leave the range reversed, and the clamp of the
  // position needs its lower end no higher than its upper one.
  if (s.massimo < s.minimo) s.massimo = s.minimo;
  // With nothing filtered the window opens on the last page: the newest movements.
  s.posizione = f.Completo() ? movimenti - 11 + 2 : 1;
  s.posizione = std::clamp(s.posizione, s.minimo, s.massimo);
  return s;
}

// The scan goes on past rejected records until the page is full or the file ends, so the first row
// may lie well after posizione. An unreadable record ends the page early.
PaginaPnotaM CaricaPaginaPnota(int anno, int posizione, const FiltroPnotaM& f, int righe) {
  PaginaPnotaM p;
  if (!ApriPnotaMag(anno, true, false)) return p;
  p.aperto = true;
  const int record = NumeroRecordPnotaMag();
  REC_PNOT2v r;
  for (int i = std::max(posizione, 1); i < record && int(p.righe.size()) < righe; ++i) {
    if (!LeggiRecPnotaMag(r, i)) break;
    if (!FiltroPnotaMag(r, f)) continue;
    // The record's own place in the file: a damaged number never names another movement.
    r.NumPN = i;
    if (p.righe.empty()) p.primoIndice = i;
    p.righe.push_back(r);
  }
  ChiudiPnot(anno);
  return p;
}

namespace {

QString CategoriaCellaPnota(int tipo, int numero) {
  return numero == 0 ? QString() : CategoriaNumNome(tipo, numero);
}

}  // namespace

QStringList CelleRigaPnota(const REC_PNOT2v& r) {
  QStringList c;
  c.reserve(ColonnePnotaM);
  // Kind 6 gets the loading mark by its own test, beside those MovimentoCarico accepts.
  const bool carico = MovimentoCarico(r.TpMovPN) || r.TpMovPN == 6;
  QString tipo;
  NomeMovimentoMagazzino(r.TpMovPN, true, tipo);
  c << FormattaNumero(1, false, r.NumPN) + (carico ? QStringLiteral("^") : QString())
    << FormattaData(r.PNG, r.PNM, r.PNA) << r.CodArt3 << r.Descr3 << tipo
    << FormattaNumero(CodFormatoQuantita, true, r.QTA) << r.UM
    << FormattaNumero(CodFormatoPrezzi, true, r.PnImporto)
    << FormattaNumero(CodFormatoCosti, true, r.PnCosto)
    << FormattaNumero(CodFormatoPerc, true, r.PnSconto) << r.nBolFat << r.ForCli
    << CategoriaCellaPnota(6, r.PnCodProd0) << CategoriaCellaPnota(3, r.PnCodProd1)
    << CategoriaCellaPnota(4, r.PnCodProd2) << CategoriaCellaPnota(5, r.PnCodProd3)
    << CategoriaCellaPnota(0, r.PnCodCli1) << CategoriaCellaPnota(1, r.PnCodCli2)
    << CategoriaCellaPnota(2, r.PnCodCli3) << r.PnCitta << r.PnProv << r.PnCap << r.PnZona
    << (r.PnNuovoCli ? QStringLiteral("S") : QString())
    << FormattaNumero(CodFormatoIva, true, r.PnIva);
  return c;
}

// A refused text does not stop the reading: the rest is still converted, so errati collects the
// bad texts of the whole row for one message.
bool RigaPnotaDaCelle(const QStringList& celle, int anno, REC_PNOT2v& r, QStringList& errati) {
  auto cella = [&celle](int i) { return i < celle.size() ? celle[i] : QString(); };
  AzzeraRecPnota(r);
  errati.clear();
  QString cifre;
  // Keeping digits alone drops the "^" mark and any separators. A number too large for an int
  // becomes 0 and is refused below.
  for (QChar ch : cella(0))
    if (ch.isDigit()) cifre += ch;
  r.NumPN = cifre.isEmpty() ? 0 : cifre.toInt();
  if (r.NumPN < 1) errati << cella(0);
  // An emptied row keeps no date; a date that does not read is refused, never taken as 0.
  if (!cella(1).trimmed().isEmpty()) {
    int g = 0, m = 0, a = 0;
    // The day and month must make a date in the year shown, where the row is stored.
    if (LeggiData(cella(1), g, m, a) && QDate(anno, m, g).isValid()) {
      r.PNG = static_cast<uint16_t>(g);
      r.PNM = static_cast<uint16_t>(m);
    } else {
      errati << cella(1);
    }
  }
  r.PNA = static_cast<uint16_t>(anno);
  r.CodArt3 = cella(2);
  r.Descr3 = cella(3);
  r.UM = cella(6);
  // The kind is the number in the first two characters, so a text starting with "12" gives 12. A
  // negative one is raised to 0 before the unsigned cast.
  r.TpMovPN = static_cast<uint16_t>(std::max(NumeroIniziale(cella(4).left(2).trimmed()), 0));
  auto numero = [&](int colonna, int formato) {
    bool errore = false;
    const double v = ConvertiRealeFlag(cella(colonna), formato, errore);
    if (errore) errati << cella(colonna);
    return v;
  };
  r.QTA = numero(5, CodFormatoQuantita);
  // The price is read for every kind, so a bad text is reported even where the amount is then
  // stored as 0. The kind must already be set here.
  const double importo = numero(7, CodFormatoPrezzi);
  r.PnImporto = MovimentoVendita(r.TpMovPN) ? importo : 0.0;
  r.PnCosto = numero(8, CodFormatoCosti);
  r.PnSconto = numero(9, CodFormatoPerc);
  r.PnIva = static_cast<float>(numero(24, CodFormatoIva));
  r.nBolFat = cella(10);
  r.ForCli = cella(11);
  r.PnCodProd0 = NumeroIniziale(cella(12));
  r.PnCodProd1 = NumeroIniziale(cella(13));
  r.PnCodProd2 = NumeroIniziale(cella(14));
  r.PnCodProd3 = NumeroIniziale(cella(15));
  r.PnCodCli1 = NumeroIniziale(cella(16));
  r.PnCodCli2 = NumeroIniziale(cella(17));
  r.PnCodCli3 = NumeroIniziale(cella(18));
  r.PnCitta = cella(19);
  r.PnProv = cella(20);
  r.PnCap = cella(21);
  r.PnZona = cella(22);
  r.PnNuovoCli = cella(23).trimmed().toUpper() == QStringLiteral("S");
  return errati.isEmpty();
}

}  // namespace qo
