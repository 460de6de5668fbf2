#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/containers/containers_page.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/row_marks_window.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_row_versions.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/description_marks.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace qo {

CellaRicordata UltimaCellaDettaglio;
bool OrdinamentoDettaglioInCorso = false;
bool DocumentoPiccolo = false;
bool TastieraSovrascrive = false;
bool ControlloDataRegistrazioneSpento = false;

namespace {

// A row of the grid as a stored row, read when its cells last changed.
struct RigaLetta {
  std::uint64_t versione = 0;    // of the grid row when read (0 not read)
  bool errore = false;           // a number could not be read
  QString testoErrato;           // that number's text
  LetturaRigaDettaglio lettura;  // the record, and what could not be read by group
  bool conCodice = false;        // the row has a code
  // The article the articles pass linked to the row's node, kept until the row changes.
  ELEM* articolo = nullptr;
  std::uint64_t generazioneArticolo = 0;
};

// Kept per grid row (index = row), with the settings they were read with.
std::vector<RigaLetta> RigheLette;
ContestoLetturaRighe ContestoRigheLette;
// The settings the nodes below were made with: a reading made since with other settings (by the
// totals) must not be taken for one of theirs.
ContestoLetturaRighe ContestoNodiLasciati;
// The nodes of the list the last copy left, in order, and the grid row each was made from:
// while the current list still holds exactly these nodes, the next copy renews them in place.
std::vector<ARTC*> NodiLasciati;
std::vector<int> RigheNodiLasciati;
// The grid as the last copy of all its rows left it: its version, the document number that copy
// wrote into the rows and the records it left in the nodes. While the grid, the reading settings
// and that number are the same and the list still holds those nodes with those records, the rows
// are already the grid's: a save, a print or a posting finds them so and reads no cell.
std::uint64_t VersioneCopiaCompleta = 0;
QString NumeroCopiaCompleta;
std::vector<Rec_DettFatt2v> RecordLasciati;
// The grid version, the sale-point column and whether the rows were sorted when the end of
// editing last carried the sale point and the order into the grid (0: never).
std::uint64_t VersioneChiusura = 0;
int ColonnaPuntoVenditaChiusura = 0;
int OrdineChiusura = 0;
bool OrdinataChiusura = false;
// Raised while the end of editing stores the grid into the rows.
bool ChiusuraInCorso = false;
// The passes that read the grid into the rows.
int PassaggiGriglia = 0;
// The rows read from the grid's cells (each a reading of one grid row).
int RigheLetteGriglia = 0;

}  // namespace

void AzzeraStatoGrigliaRighe() {
  UltimaCellaDettaglio = CellaRicordata();
  OrdinamentoDettaglioInCorso = false;
  DocumentoPiccolo = false;
  TastieraSovrascrive = false;
  ControlloDataRegistrazioneSpento = false;
  RigheLette.clear();
  ContestoRigheLette = ContestoLetturaRighe();
  ContestoNodiLasciati = ContestoLetturaRighe();
  NodiLasciati.clear();
  RigheNodiLasciati.clear();
  VersioneCopiaCompleta = 0;
  NumeroCopiaCompleta.clear();
  RecordLasciati.clear();
  VersioneChiusura = 0;
  ColonnaPuntoVenditaChiusura = 0;
  OrdineChiusura = 0;
  OrdinataChiusura = false;
  ChiusuraInCorso = false;
  PassaggiGriglia = 0;
  RigheLetteGriglia = 0;
}

int PassaggiGrigliaInRighe() {
  return PassaggiGriglia;
}

int RigheLetteDallaGriglia() {
  return RigheLetteGriglia;
}

namespace {

// Rows the grid keeps beyond the document's, and the threshold of the small document.
constexpr int RigheInPiu = 101;
constexpr int RigheInPiuAumentate = 601;
constexpr int MaxRigheDocumentoPiccolo = 100;
// A registration date before the document date is told only from this date (1 April 2016).
const QDate InizioControlloDataRegistrazione(2016, 4, 1);

// The row number as column 0 shows it: thousands separators, blank for 0.
QString TestoNumeroRiga(int riga) {
  return FormattaNumero(1, true, riga);
}

// The registration date of the rows editor, checked against the document date.
void ControllaDataRegistrazione(const QDate& registrazione, const QString& etichettaData,
                                const Rec_TestFatt2v& t) {
  if (ControlloDataRegistrazioneSpento) return;
  const QDate documento(t.DAA, t.DMM, t.DGG);
  if (!documento.isValid() || registrazione >= documento ||
      registrazione <= InizioControlloDataRegistrazione)
    return;
  const QString etichetta = QLatin1Char('"') + etichettaData + QLatin1Char('"');
  if (TipoDocAttivo == TipoDocPreventivo)
    AvvisaTradotto(QStringLiteral("La data ") + etichetta +
                   QStringLiteral(" è precedente alla data del documento"));
  else if (TipoDocInInsieme({TipoDocFattura, TipoDocOrdineCliente, TipoDocFatturaAcquisto}))
    AvvisaTradotto(QStringLiteral("La ") + etichetta +
                   QStringLiteral(" è precedente alla data del documento"));
}

void ScriviData(const QDate& data, std::uint8_t& giorno, std::uint8_t& mese, std::uint16_t& anno) {
  if (!data.isValid()) return;
  giorno = static_cast<std::uint8_t>(data.day());
  mese = static_cast<std::uint8_t>(data.month());
  anno = static_cast<std::uint16_t>(data.year());
}

}  // namespace

void ScriviDatiTestata(const DatiTestataDettaglio& d, const SceltePaginaContabilizzazione& totali,
                       Rec_TestFatt2v& t) {
  if (d.date) {
    ScriviData(d.registrazione, t.RgG, t.RgM, t.RgA);
    ScriviData(d.competenza, t.CpG, t.CpM, t.CpA);
    ControllaDataRegistrazione(d.registrazione, d.etichettaRegistrazione, t);
  }
  t.COPASC9 = ConvertiIntero(d.codicePagamento);
  FineDatiPrimaNota(true);
  SalvaVuotiDocumento();
  // An instalments grid left empty (its page not filled) keeps the stored due dates.
  if (d.scadenzeRiempite) t.sScadDoc = TestoTabellaScadenze();
  t.TpBloccaTot = static_cast<std::uint8_t>(
      TipoBloccoTotali(d.bloccaTotali, d.centesimo, CentesimoIvaAssegnato));
  t.BloccaScadOk = d.bloccaScadenze;
  if (t.TpBloccaTot == 1) {
    bool errore = false;
    t.TOT_IMPONIBILE = ConvertiRealeFlag(totali.Imponibile, FormatoImporto(), errore);
    t.TOT_IMPOSTA = ConvertiRealeFlag(totali.Imposta, FormatoImporto(), errore);
    t.TOT_FATTURA = ConvertiRealeFlag(totali.Totale, FormatoImporto(), errore);
    SegnalaDatiErrati(errore, QStringLiteral("Totali"));
  }
}

DatiTestataDettaglio DatiTestataDaMostrare(const Rec_TestFatt2v& t, const QDate& registrazione) {
  DatiTestataDettaglio d;
  d.registrazione = registrazione;
  const QDate documento(t.DAA, t.DMM, t.DGG);
  d.competenza = t.CpG != 0 && t.CpM != 0 ? QDate(t.CpA, t.CpM, t.CpG) : documento;
  d.bloccaTotali = t.TpBloccaTot == 1;
  d.bloccaScadenze = t.BloccaScadOk;
  d.centesimo = t.TpBloccaTot > 1;
  if (d.bloccaTotali) {
    // Rounded to the amount format, as the boxes show amounts.
    const auto importo = [](double valore) {
      QString testo;
      ArrotondaFormatta(valore, FormatoImporto(), false, testo);
      return testo;
    };
    d.imponibile = importo(t.TOT_IMPONIBILE);
    d.imposta = importo(t.TOT_IMPOSTA);
    d.totale = importo(t.TOT_FATTURA);
  }
  d.codicePagamento = t.COPASC9 == 0 ? QString() : QString::number(t.COPASC9);
  return d;
}

namespace {

// The grid's header data into the current header.
void SalvaDatiTestata() {
  ScriviDatiTestata(FinestraDettaglio().LeggiDatiTestata(), ScelteContabilizzazioneDettaglio,
                    TestataDocAttiva.REC);
}

}  // namespace

namespace {

// Whether the code is empty once trimmed, as QString::trimmed trims, without making the copy.
bool SoloSpaziCodice(const QString& codice) {
  return std::all_of(codice.begin(), codice.end(), [](QChar c) { return c.isSpace(); });
}

// From this many rows with a code the rows' articles are linked together after the rows are
// copied (the rows left as they were keep the articles found before).
constexpr int RigheCollegamentoArticoli = 32;

}  // namespace

void CollegaArticoliRighe() {
  const RecArchivio* a = ArchivioArticoli;
  if (a == nullptr || a->PE == nullptr) return;
  const int posizione = NumCampoAttivo(a, 1);
  if (posizione < 1 || posizione > a->Arita) return;
  int conCodice = 0;
  for (ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc)
    if (!SoloSpaziCodice(r->REC.CodArt)) ++conCodice;
  if (conCodice < RigheCollegamentoArticoli) return;
  // Each row still without its article is looked up by code through the articles' index,
  // the hit checked by the look-up's own comparison; a row left without its article is
  // looked up as before, when it is needed.
  for (ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc) {
    if (ArticoloMemorizzato(r) != nullptr || SoloSpaziCodice(r->REC.CodArt)) continue;
    if (ELEM* e = CercaArticoloCodice(r->REC.CodArt, 1)) MemorizzaArticolo(r, e);
  }
}

void SalvaGrigliaInRighe(bool soloSelezionate) {
  CopiaGrigliaInRighe(soloSelezionate);
  SalvaDatiTestata();
}

namespace {

// A row's cells as a stored row; true when a number could not be read. What could not be read
// is also kept by group in l, each group's text as the number reading left it
// (TestoNumeroErrato, empty on entry), which is left at the last text that could not be read.
// Celle gives each cell's text by kind: the grid's row or a row of texts held apart.
template <class Celle>
bool LeggiCelleInLettura(const Celle& c, LetturaRigaDettaglio& l) {
  Rec_DettFatt2v& rec = l.rec;
  bool errore = false;
  AzzeraRecRiga(rec);
  rec.CodArt = PulisciControlli(c.codice());
  rec.DSCR = PulisciControlli(c.descrizione());
  l.erroreImporto = false;
  rec.QTA1 = ConvertiRealeFlag(c.quantita(), CodFormatoQuantita, l.erroreImporto);
  LeggiScontiComposti(c.sconto(), rec.DSCR, rec.SC1, rec.SC2, rec.SC_3);
  rec.PRZ = ConvertiRealeFlag(c.prezzo(), FormatoPrezzo(TipoDocAttivo), l.erroreImporto);
  rec.IVA3 = ConvertiRealeFlag(c.iva(), CodFormatoIva, l.erroreImporto);
  l.testoErratoImporto = l.erroreImporto ? TestoNumeroErrato : QString();
  errore = l.erroreImporto;
  rec.UM3 = PulisciControlli(c.unita());
  const QString primaColli = TestoNumeroErrato;
  TestoNumeroErrato.clear();
  l.erroreColli = false;
  rec.Ncolli = ConvertiRealeFlag(c.colli(), FormatoColonnaColli(), l.erroreColli);
  l.testoErratoColli = l.erroreColli ? TestoNumeroErrato : QString();
  if (TestoNumeroErrato.isEmpty()) TestoNumeroErrato = primaColli;
  errore = errore || l.erroreColli;
  rec.CodProd0 = NumeroIniziale(c.categoria(1));
  rec.CodProd1 = NumeroIniziale(c.categoria(2));
  rec.CodProd2 = NumeroIniziale(c.categoria(3));
  rec.CodProd3 = NumeroIniziale(c.categoria(4));
  rec.CstUlt = ConvertiRealeFlag(c.costo(), CodFormatoCosti, errore);
  for (int n = 1; n <= NumColonneAggDoc; ++n) rec.ColAgg2[n] = PulisciControlli(c.colonna(n));
  int secondo = 0;
  rec.nRecDbase = DecodificaCoppiaNumeri(c.distinta(), secondo);
  rec.RecInz3 = secondo;
  return errore;
}

// The cells of grid row r, each read where the reading asks for it.
struct CelleGriglia {
  const platform::Griglia& g;
  int r;
  QString codice() const { return g.Cella(ColCodice(), r); }
  QString descrizione() const { return g.Cella(ColDescrizione(), r); }
  QString quantita() const { return g.Cella(ColQuantita(), r); }
  QString sconto() const { return g.Cella(ColSconto(), r); }
  QString prezzo() const { return g.Cella(ColPrezzo(), r); }
  QString iva() const { return g.Cella(ColIva(), r); }
  QString unita() const { return g.Cella(ColUnita(), r); }
  QString colli() const { return g.Cella(ColColli(), r); }
  QString categoria(int n) const { return g.Cella(ColCategoria(n), r); }
  QString costo() const { return TestoCostoRiga(g.Cella(ColCosto(), r)); }
  QString colonna(int n) const { return g.Cella(ColonnaAggiuntiva(n), r); }
  QString distinta() const { return g.Cella(ColonnaDistintaRiga, r); }
};

// A row of texts held apart, read as the grid's cells are.
struct CelleTesti {
  const CelleRigaDettaglio& t;
  const QString& codice() const { return t.codice; }
  const QString& descrizione() const { return t.descrizione; }
  const QString& quantita() const { return t.quantita; }
  const QString& sconto() const { return t.sconto; }
  const QString& prezzo() const { return t.prezzo; }
  const QString& iva() const { return t.iva; }
  const QString& unita() const { return t.unita; }
  const QString& colli() const { return t.colli; }
  const QString& categoria(int n) const { return t.categoria[static_cast<std::size_t>(n)]; }
  const QString& costo() const { return t.costo; }
  const QString& colonna(int n) const { return t.colonne[static_cast<std::size_t>(n)]; }
  const QString& distinta() const { return t.distinta; }
};

// The grid row's cells as a stored row, the codes and descriptions first put in capitals when
// so chosen.
bool LeggiRigaGriglia(int r, LetturaRigaDettaglio& l) {
  MaiuscoloCodiceDescrizione(r);
  return LeggiCelleInLettura(CelleGriglia{GrigliaDettaglio(), r}, l);
}

}  // namespace

namespace {

// Whether the rows hold exactly the nodes given, in that order.
bool RigheConNodi(const RigheDocumento& righe, const std::vector<ARTC*>& nodi) {
  std::size_t i = 0;
  for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc, ++i)
    if (i >= nodi.size() || nodi[i] != r) return false;
  return i == nodi.size();
}

// Whether the list holds, node for node, the records the last copy of all rows left.
bool RecordComeLasciati(const RigheDocumento& righe) {
  std::size_t i = 0;
  for (const ARTC* r = righe.Testa; r != nullptr; r = r->Pasucc, ++i)
    if (i >= RecordLasciati.size() || !(RecordLasciati[i] == r->REC)) return false;
  return i == RecordLasciati.size();
}

// The rows are the grid's as the last copy of all of them left them (see VersioneCopiaCompleta).
bool RigheGiaCopiate(const ContestoLetturaRighe& contesto, const QString& numero, int righe,
                     const RigheDocumento& lista) {
  return VersioneCopiaCompleta != 0 && VersioneCopiaCompleta == VersioneGrigliaDettaglio() &&
         contesto == ContestoRigheLette && contesto == ContestoNodiLasciati &&
         numero == NumeroCopiaCompleta &&
         RigheNodiLasciati.size() == static_cast<std::size_t>(righe) &&
         RigheConNodi(lista, NodiLasciati) && RecordComeLasciati(lista);
}

// The same text; found at once when both share their characters, as a node renewed from its
// reading shares each text with it.
bool StessoTesto(const QString& a, const QString& b) {
  return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// A node's record compared with a reading as Rec_DettFatt2v's own comparison does, field by
// field, without comparing the characters of the texts the two share.
bool StessoRecord(const Rec_DettFatt2v& a, const Rec_DettFatt2v& b) {
  // Every field of the row is compared below; one added to it is compared here too.
  static_assert(sizeof(Rec_DettFatt2v) == 3 * sizeof(QString) + sizeof(TColAggDoc2) + 120,
                "a field of the row is not compared");
  if (a.QTA1 != b.QTA1 || a.PRZ != b.PRZ || a.IVA3 != b.IVA3 || a.SC1 != b.SC1 || a.SC2 != b.SC2 ||
      a.SC_3 != b.SC_3 || a.Ncolli != b.Ncolli || a.CstUlt != b.CstUlt ||
      a.CodProd0 != b.CodProd0 || a.CodProd1 != b.CodProd1 || a.CodProd2 != b.CodProd2 ||
      a.CodProd3 != b.CodProd3 || a.nRecDbase != b.nRecDbase || a.RecInz3 != b.RecInz3 ||
      a.Numero != b.Numero || a.Larghezza != b.Larghezza || a.Altezza3 != b.Altezza3 ||
      a.Profondita != b.Profondita)
    return false;
  if (!StessoTesto(a.CodArt, b.CodArt) || !StessoTesto(a.DSCR, b.DSCR) ||
      !StessoTesto(a.UM3, b.UM3))
    return false;
  for (std::size_t n = 0; n < a.ColAgg2.size(); ++n)
    if (!StessoTesto(a.ColAgg2[n], b.ColAgg2[n])) return false;
  return true;
}

// Every row in use is in the list, node for row, as the last copy or the committed cells left
// it, and each node's record is the reading of its grid row as the row stands (no cell of it
// changed since): the document's rows are the grid's, so a copy takes them as they are. A record
// changed in the list behind the grid (the internal-note rows applied, say) is not its row's
// reading, and the rows are copied again.
bool RigheUgualiAllaGriglia(const ContestoLetturaRighe& contesto, int righe,
                            const RigheDocumento& lista) {
  const auto n = static_cast<std::size_t>(righe);
  if (!(contesto == ContestoNodiLasciati) || !(contesto == ContestoRigheLette) ||
      NodiLasciati.size() != n || RigheNodiLasciati.size() != n || RigheLette.size() <= n ||
      (n > 0 && RigheNodiLasciati.back() != righe))
    return false;
  // The grid rows of the nodes rise from 1, so n of them ending at righe are 1..righe. The
  // readings' versions first, in the readings' order: a row typed and not yet written into the
  // list is found without going through the nodes before it.
  for (int r = 1; r <= righe; ++r) {
    const std::uint64_t versione = RigheLette[static_cast<std::size_t>(r)].versione;
    if (versione == 0 || versione != VersioneRigaDettaglio(r)) return false;
  }
  std::size_t i = 0;
  for (const ARTC* nodo = lista.Testa; nodo != nullptr; nodo = nodo->Pasucc, ++i) {
    if (i >= n || NodiLasciati[i] != nodo ||
        !StessoRecord(nodo->REC, RigheLette[i + 1].lettura.rec))
      return false;
  }
  return i == n;
}

// Grid row r read into its kept reading when one of its cells changed since it was read.
RigaLetta& LeggiRigaSeCambiata(int r) {
  if (RigheLette.size() < static_cast<std::size_t>(r) + 1)
    RigheLette.resize(static_cast<std::size_t>(r) + 1);
  RigaLetta& letta = RigheLette[static_cast<std::size_t>(r)];
  if (letta.versione != VersioneRigaDettaglio(r)) {
    ++RigheLetteGriglia;
    const QString prima = TestoNumeroErrato;
    TestoNumeroErrato.clear();
    letta.errore = LeggiRigaGriglia(r, letta.lettura);
    letta.conCodice = !letta.lettura.rec.CodArt.trimmed().isEmpty();
    letta.testoErrato = TestoNumeroErrato;
    if (TestoNumeroErrato.isEmpty()) TestoNumeroErrato = prima;
    letta.articolo = nullptr;
    letta.versione = VersioneRigaDettaglio(r);
  }
  return letta;
}

// The kept readings forgotten when the reading settings changed since they were made.
void AllineaContestoLetture(const ContestoLetturaRighe& contesto) {
  if (contesto == ContestoRigheLette) return;
  RigheLette.clear();
  ContestoRigheLette = contesto;
}

// The number a copy writes into every row's document-number column (empty when none).
bool NumeroDocInRighe(QString& numero) {
  const bool numeroDoc = NumeroDocInColonna && ColonnaNumeroDoc >= 1 && ColonnaNumeroDoc <= 6;
  numero = numeroDoc ? NumeroDocStampa() : QString();
  return numeroDoc;
}

}  // namespace

const LetturaRigaDettaglio& LeggiRigaDettaglio(int riga) {
  return LeggiRigaDettaglio(riga, ContestoAttualeRighe());
}

const LetturaRigaDettaglio& LeggiRigaDettaglio(int riga, const ContestoLetturaRighe& contesto) {
  AllineaContestoLetture(ContestoCelleRighe(contesto));
  return LeggiRigaSeCambiata(riga).lettura;
}

bool LeggiCelleRiga(const CelleRigaDettaglio& celle, LetturaRigaDettaglio& lettura) {
  const QString prima = TestoNumeroErrato;
  TestoNumeroErrato.clear();
  const bool errore = LeggiCelleInLettura(CelleTesti{celle}, lettura);
  TestoNumeroErrato = prima;
  return errore;
}

void ScriviRigaGrigliaInDocumento(int riga) {
  if (riga < 1 || !DocModificabileOk) return;
  // Only into the list the last copy of all rows left, read with the same settings: any other
  // list (or a reading made otherwise) is rebuilt by the next copy anyway.
  const ContestoLetturaRighe contesto = ContestoCelleRighe(ContestoAttualeRighe());
  if (!(contesto == ContestoNodiLasciati)) return;
  AllineaContestoLetture(contesto);
  RigheDocumento& lista = DocumentoAttivo().Righe;
  const std::size_t nodi = NodiLasciati.size();
  if (RigheNodiLasciati.size() != nodi ||
      (nodi > 0 && RigheNodiLasciati.back() != static_cast<int>(nodi)) ||
      !RigheConNodi(lista, NodiLasciati))
    return;
  const platform::Griglia& g = GrigliaDettaglio();
  const auto r = static_cast<std::size_t>(riga);
  // A row below the list joins it (with the empty rows between, as a copy makes them) once it
  // holds a code or a description, as the rows in use end at the last such row.
  if (r > nodi && g.Cella(ColCodice(), riga).trimmed().isEmpty() &&
      g.Cella(ColDescrizione(), riga).trimmed().isEmpty())
    return;
  QString numero;
  const bool numeroDoc = NumeroDocInRighe(numero);
  bool scritta = false;
  for (std::size_t k = std::min(r, nodi + 1); k <= r; ++k) {
    const int rk = static_cast<int>(k);
    if (numeroDoc) ScriviColonnaAggiuntiva(ColonnaNumeroDoc, rk, numero);
    const int lette = RigheLetteGriglia;
    const RigaLetta& letta = LeggiRigaSeCambiata(rk);
    // A row already read as it stands is already its node's.
    if (k <= nodi && lette == RigheLetteGriglia) continue;
    scritta = true;
    if (k <= nodi) {
      ARTC& nodo = *NodiLasciati[k - 1];
      RinnovaRiga(nodo, letta.lettura.rec);
      CalcolaImportoRiga(nodo);
    } else {
      auto* nodo = new ARTC;
      nodo->REC = letta.lettura.rec;
      AccodaRiga(nodo);
      CalcolaImportoRiga(*nodo);
      NodiLasciati.push_back(nodo);
      RigheNodiLasciati.push_back(rk);
    }
  }
  if (!scritta) return;
  // The list changed behind the last full copy: a save reads the changed rows' records anew.
  VersioneCopiaCompleta = 0;
  RecordLasciati.clear();
}

void CopiaGrigliaInRighe(bool soloSelezionate) {
  platform::Griglia& g = GrigliaDettaglio();
  const int righe = RigheUsateDettaglio();
  bool selezionate = false;
  if (soloSelezionate) {
    for (int r = 1; r <= righe && !selezionate; ++r)
      selezionate = !g.Cella(ColSelezione(), r).trimmed().isEmpty();
  } else if (CalcolaColonneAggiuntive) {
    CalcolaTotaliDettaglio();
  }

  QString numero;
  const bool numeroDoc = NumeroDocInRighe(numero);
  RigheDocumento& lista = DocumentoAttivo().Righe;
  const ContestoLetturaRighe contesto = ContestoCelleRighe(ContestoAttualeRighe());
  // Rows already the grid's are left as they are: what a copy does besides reading the grid
  // (the reading errors told, the internal-note rows applied to the header, the articles
  // linked) is done again on them, with the same outcome. The rows typed since the last copy
  // were written into the list as their cells were committed, so after typing the list is
  // found so too (the document's number first written into the rows, as a copy writes it).
  // Only the end of editing (a save, a print, a posting) looks for them: the copies made while
  // typing find a row just typed not yet written, and would only add the check to their pass.
  const bool prendiRighe = !selezionate && (TotaliSalvataggioAttivo() || ChiusuraInCorso);
  if (prendiRighe && numeroDoc)
    for (int r = 1; r <= righe; ++r) ScriviColonnaAggiuntiva(ColonnaNumeroDoc, r, numero);
  if (prendiRighe && RigheUgualiAllaGriglia(contesto, righe, lista)) {
    bool errore = false;
    for (int r = 1; r <= righe; ++r) {
      const RigaLetta& letta = RigheLette[static_cast<std::size_t>(r)];
      if (!letta.errore) continue;
      errore = true;
      if (!letta.testoErrato.isEmpty()) TestoNumeroErrato = letta.testoErrato;
    }
    SegnalaDatiErrati(errore, QStringLiteral("nel dettaglio doc"));
    for (ARTC* r = lista.Testa; r != nullptr; r = r->Pasucc) CalcolaImportoRiga(*r);
    // Applied rows are no longer their readings: the records a save kept are then not the
    // list's either.
    if (ApplicaRigheNoteInterne()) {
      VersioneCopiaCompleta = 0;
      RecordLasciati.clear();
    }
    CollegaArticoliRighe();
    return;
  }
  if (!selezionate && RigheGiaCopiate(contesto, numero, righe, lista)) {
    bool errore = false;
    for (int r = 1; r <= righe && static_cast<std::size_t>(r) < RigheLette.size(); ++r) {
      const RigaLetta& letta = RigheLette[static_cast<std::size_t>(r)];
      if (!letta.errore) continue;
      errore = true;
      if (!letta.testoErrato.isEmpty()) TestoNumeroErrato = letta.testoErrato;
    }
    SegnalaDatiErrati(errore, QStringLiteral("nel dettaglio doc"));
    ApplicaRigheNoteInterne();
    CollegaArticoliRighe();
    RecordLasciati.clear();
    for (const ARTC* r = lista.Testa; r != nullptr; r = r->Pasucc) RecordLasciati.push_back(r->REC);
    return;
  }
  ++PassaggiGriglia;

  // A row is read again only when one of its cells changed since it was last read; the rows
  // left as they were give the list the same rows a reading of the whole grid would, and
  // keep the articles they found.
  AllineaContestoLetture(contesto);
  if (RigheLette.size() < static_cast<std::size_t>(righe) + 1)
    RigheLette.resize(static_cast<std::size_t>(righe) + 1);

  std::vector<int> copiate;  // the grid rows of the list's nodes, in order
  copiate.reserve(static_cast<std::size_t>(righe));
  for (int r = 1; r <= righe; ++r)
    if (!selezionate || !g.Cella(ColSelezione(), r).trimmed().isEmpty()) copiate.push_back(r);
  // The list the last copy left, untouched since, is renewed node by node (each made what a
  // new node of its row would be); any other list is freed and made anew.
  const bool rinnova = copiate == RigheNodiLasciati && RigheConNodi(lista, NodiLasciati);
  if (!rinnova) {
    NodiLasciati.clear();
    RigheNodiLasciati.clear();
    LiberaRigheDoc();
  }

  bool errore = false;
  int conCodice = 0;
  for (std::size_t i = 0; i < copiate.size(); ++i) {
    const int r = copiate[i];
    if (numeroDoc) ScriviColonnaAggiuntiva(ColonnaNumeroDoc, r, numero);
    const RigaLetta& letta = LeggiRigaSeCambiata(r);
    if (letta.errore) {
      errore = true;
      if (!letta.testoErrato.isEmpty()) TestoNumeroErrato = letta.testoErrato;
    }
    if (letta.conCodice) ++conCodice;
    ARTC* riga = nullptr;
    if (rinnova) {
      riga = NodiLasciati[i];
      RinnovaRiga(*riga, letta.lettura.rec);
    } else {
      // A new node as AzzeraRiga leaves it, its record then the row's.
      riga = new ARTC;
      riga->REC = letta.lettura.rec;
      AccodaRiga(riga);
    }
    CalcolaImportoRiga(*riga);
  }
  SegnalaDatiErrati(errore, QStringLiteral("nel dettaglio doc"));
  ApplicaRigheNoteInterne();
  // The articles pass links every row of a document of many rows: the rows unchanged since
  // the last pass take the article it found them (dropped by ArticoloMemorizzato if the
  // registry was reloaded since), the pass links the others.
  const bool collegamento = conCodice >= RigheCollegamentoArticoli;
  ARTC* nodo = lista.Testa;
  for (const int r : copiate) {
    if (nodo == nullptr) break;
    const RigaLetta& letta = RigheLette[static_cast<std::size_t>(r)];
    if (collegamento && nodo->REC.CodArt == letta.lettura.rec.CodArt) {
      nodo->PArtc3 = letta.articolo;
      nodo->GenerazioneArtc3 = letta.generazioneArticolo;
    }
    nodo = nodo->Pasucc;
  }
  CollegaArticoliRighe();
  nodo = lista.Testa;
  NodiLasciati.resize(copiate.size());
  std::size_t n = 0;
  for (const int r : copiate) {
    if (nodo == nullptr) break;
    RigaLetta& letta = RigheLette[static_cast<std::size_t>(r)];
    letta.articolo = ArticoloMemorizzato(nodo);
    letta.generazioneArticolo = nodo->GenerazioneArtc3;
    NodiLasciati[n++] = nodo;
    nodo = nodo->Pasucc;
  }
  // Kept only when the list is the one just made, node for row.
  VersioneCopiaCompleta = 0;
  RecordLasciati.clear();
  if (n == copiate.size() && nodo == nullptr) {
    RigheNodiLasciati = std::move(copiate);
    ContestoNodiLasciati = contesto;
    // Only a save keeps the records it left, to find them untouched at its next reading: the
    // copy of every record costs about as much as the reading it spares, so the copies made
    // while typing (one at each confirmed cell) keep none.
    if (!selezionate && TotaliSalvataggioAttivo()) {
      VersioneCopiaCompleta = VersioneGrigliaDettaglio();
      NumeroCopiaCompleta = numero;
      RecordLasciati.reserve(NodiLasciati.size());
      for (const ARTC* r = lista.Testa; r != nullptr; r = r->Pasucc)
        RecordLasciati.push_back(r->REC);
    }
  } else {
    NodiLasciati.clear();
    RigheNodiLasciati.clear();
  }
}

void ChiudiModificaDettaglio() {
  // The sale point and the order are the grid's own: a grid unchanged since they were last
  // carried into it (with the same settings, and sorted then when it is to be sorted now)
  // already has them.
  const bool ordina = OrdineDettaglio != 0 && DocModificabileOk && DettaglioModificato;
  const bool giaFatto = VersioneChiusura != 0 && VersioneChiusura == VersioneGrigliaDettaglio() &&
                        ColonnaPuntoVendita == ColonnaPuntoVenditaChiusura &&
                        OrdineDettaglio == OrdineChiusura && (OrdinataChiusura || !ordina);
  if (!giaFatto) {
    RiportaPuntoVendita();
    if (ordina) OrdinaRigheDettaglio();
    VersioneChiusura = VersioneGrigliaDettaglio();
    ColonnaPuntoVenditaChiusura = ColonnaPuntoVendita;
    OrdineChiusura = OrdineDettaglio;
    OrdinataChiusura = ordina;
  }
  ChiusuraInCorso = true;
  SalvaGrigliaInRighe(false);
  ChiusuraInCorso = false;
  LeggiArrotondamentiIva();
  RecArchivio* archivio = ArchivioIntestatario;
  if (archivio != nullptr && archivio->PElemtr != nullptr)
    CalcolaEsenzioneConai(archivio, archivio->PElemtr);
}

void ScriviColonnaAggiuntiva(int n, int riga, const QString& testo) {
  if (n < 1 || n > 12) return;
  GrigliaDettaglio().ImpostaCella(ColonnaAggiuntiva(n), riga, testo);
}

void RiportaPuntoVendita() {
  if (ColonnaPuntoVendita < 1 || ColonnaPuntoVendita > 12) return;
  platform::Griglia& g = GrigliaDettaglio();
  const int righe = RigheUsateDettaglio();
  QString puntoVendita;
  for (int r = 1; r <= righe; ++r) {
    const QString descrizione = g.Cella(ColDescrizione(), r);
    if (RifDocumentoPresente(descrizione)) {
      const QString maiuscola = descrizione.toUpper();
      const int pv = maiuscola.indexOf(QLatin1String("PV"));
      if (pv >= 0) puntoVendita = maiuscola.mid(pv + 2, 30).trimmed();
    } else {
      ScriviColonnaAggiuntiva(ColonnaPuntoVendita, r, puntoVendita);
    }
  }
}

void OrdinaRigheDettaglio() {
  int colonna = 0;
  if (OrdineDettaglio == 1)
    colonna = ColCodice();
  else if (OrdineDettaglio == 2)
    colonna = ColDescrizione();
  else if (OrdineDettaglio >= 3 && OrdineDettaglio <= 14)
    colonna = ColonnaAggiuntiva(OrdineDettaglio - 2);
  OrdinamentoDettaglioInCorso = true;
  TFormMfat3& f = FinestraDettaglio();
  OrdinaGrigliaJv(*f.JvSg, QStringLiteral("Ordina ") + f.TitoloDettaglio(), QString(), colonna, 1,
                  1, RigheUsateDettaglio(), 1, 2, 2, true);
  OrdinamentoDettaglioInCorso = false;
}

void ControllaArticoliDuplicati() {
  const platform::Griglia& g = GrigliaDettaglio();
  const int righe = RigheUsateDettaglio();
  const QString articolo = NomeElementoArticoli();
  for (int r = 1; r <= righe; ++r) {
    const QString codice = g.Cella(ColCodice(), r).trimmed();
    if (codice.isEmpty()) continue;
    for (int s = r + 1; s <= righe; ++s) {
      if (g.Cella(ColCodice(), s).trimmed() != codice) continue;
      AvvisaTradotto(articolo + QStringLiteral(" (") + codice + QStringLiteral(") ") +
                     QStringLiteral("duplicato"));
      return;
    }
  }
  MostraTradotto(QStringLiteral("Nessun ") + articolo + QStringLiteral(" Duplicato"));
}

void CambiaNonStampare() {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  if (riga < 1) return;
  const int colonna = ColonnaAggiuntiva(6);
  const QString attuale = g.Cella(colonna, riga);
  const QString nuovo = ContrassegnaRigaAttiva(attuale);
  if (nuovo == attuale) return;
  g.ImpostaCella(colonna, riga, nuovo);
  SegnaDettaglioModificato(true);
  FinestraDettaglio().MostraContrassegnoRiga(TestoContrassegnoRiga(nuovo));
}

void ImpostaNumeroRigheGriglia(int righeDocumento) {
  platform::Griglia& g = GrigliaDettaglio();
  const int righe = righeDocumento + (AumentaRigheDettaglio ? RigheInPiuAumentate : RigheInPiu);
  EstendiGrigliaJv(g, righe, righe);
  DocumentoPiccolo = righeDocumento <= MaxRigheDocumentoPiccolo;
  NumeraRigheDettaglio(true);
}

void NumeraRigheDettaglio(bool tutte) {
  platform::Griglia& g = GrigliaDettaglio();
  // One bulk change, begun at the first number that changes: a grid numbered already sends
  // nothing (an empty bulk change would say the whole grid changed).
  std::optional<platform::AggiornamentoGriglia> blocco;
  for (int r = 1; r < g.rowCount(); ++r) {
    const QString attuale = g.Cella(0, r);
    if (!tutte && attuale == QLatin1String("New")) continue;
    QString numero = TestoNumeroRiga(r);
    if (numero == attuale) continue;
    if (!blocco) blocco.emplace(g);
    g.ImpostaCella(0, r, numero);
  }
}

void SvuotaGrigliaDettaglio() {
  GrigliaDettaglio().Modello().Svuota(1, 1);
}

bool RigaAttivaHaCodice() {
  const platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  return riga >= 1 && !g.Cella(ColCodice(), riga).trimmed().isEmpty();
}

void DigitaCarattereCella(const QString& testo) {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1 || colonna < 1) return;
  g.ImpostaCella(colonna, riga, TastieraSovrascrive ? testo : g.Cella(colonna, riga) + testo);
  TastieraSovrascrive = false;
}

void CancellaUltimoCarattere() {
  platform::Griglia& g = GrigliaDettaglio();
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1 || colonna < 1) return;
  QString testo = g.Cella(colonna, riga);
  testo.chop(1);
  g.ImpostaCella(colonna, riga, testo);
}

void CancellaCella() {
  platform::Griglia& g = GrigliaDettaglio();
  if (g.currentRow() >= 1 && g.currentColumn() >= 1)
    g.ImpostaCella(g.currentColumn(), g.currentRow(), QString());
}

void AzzeraUltimaCella() {
  UltimaCellaDettaglio = CellaRicordata();
}

QString TestoCostoRiga(const QString& testo) {
  return AccessoCostiDettaglio ? testo : CodificaTesto(testo);
}

}  // namespace qo
