#include "document_lines/totals/editor_totals.h"

#include "document_header/current_document.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_row_versions.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/windows/messages/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace qo {

TotaliDettaglio TotaliEditor;
bool CentesimoIvaAssegnato = false;

namespace {

// What one row gives the editor totals, taken from its document row's record (the grid row's
// reading that the rows share, LeggiRigaDettaglio) when its cells last changed.
struct ContributoRiga {
  std::uint64_t versione = 0;  // of the row when read (0 not read)
  bool errore = false;         // its recomputation or a number could not be read
  QString testoErrato;         // the text that could not be read, if any
  double iva = 0.0;            // the VAT code
  double sconto = 0.0;         // the discount on the amount before discount
  double importo = 0.0;        // the amount after discount
};
// The packages of one row.
struct ColliRiga {
  std::uint64_t versione = 0;
  bool errore = false;
  QString testoErrato;
  double colli = 0.0;
};

// A save in progress, the document its totals were last computed on, and the computations.
bool TotaliSalvataggioInCorso = false;
std::optional<Documento> DocumentoTotaliSalvataggio;
int CalcoliTotali = 0;

// Kept per grid row (index = row), with the settings they were read with.
std::vector<ContributoRiga> ContributiRighe;
ContestoLetturaRighe ContestoContributi;
std::vector<ColliRiga> ColliRighe;
ContestoLetturaRighe ContestoColli;

// The kept readings of rows 1..righe, forgotten when the settings changed since.
template <typename Lettura>
void PreparaLetture(std::vector<Lettura>& letture, ContestoLetturaRighe& contesto, int righe) {
  const ContestoLetturaRighe attuale = ContestoAttualeRighe();
  if (!(attuale == contesto)) {
    letture.clear();
    contesto = attuale;
  }
  if (letture.size() < static_cast<std::size_t>(righe) + 1)
    letture.resize(static_cast<std::size_t>(righe) + 1);
}

// Reads a row's numbers as a reading of the whole grid would; the text that could not be read
// kept with the row, so that the message names the same text.
template <typename Lettura, typename Leggi>
void LeggiRiga(Lettura& lettura, int riga, Leggi leggi) {
  const QString prima = TestoNumeroErrato;
  TestoNumeroErrato.clear();
  lettura.errore = leggi();
  lettura.testoErrato = TestoNumeroErrato;
  if (TestoNumeroErrato.isEmpty()) TestoNumeroErrato = prima;
  lettura.versione = VersioneRigaDettaglio(riga);
}

// At summing, a row read with an error tells its text as the reading did.
template <typename Lettura>
void RiportaErrore(const Lettura& lettura, bool& errore) {
  if (!lettura.errore) return;
  errore = true;
  if (!lettura.testoErrato.isEmpty()) TestoNumeroErrato = lettura.testoErrato;
}

}  // namespace

void AzzeraStatoTotaliDettaglio() {
  TotaliEditor = TotaliDettaglio();
  CentesimoIvaAssegnato = false;
  ContributiRighe.clear();
  ContestoContributi = ContestoLetturaRighe();
  ColliRighe.clear();
  ContestoColli = ContestoLetturaRighe();
  TotaliSalvataggioInCorso = false;
  DocumentoTotaliSalvataggio.reset();
  CalcoliTotali = 0;
}

void CalcolaTotaliDocumentoDettaglio() {
  Documento& doc = DocumentoAttivo();
  if (TotaliSalvataggioInCorso && DocumentoTotaliSalvataggio &&
      *DocumentoTotaliSalvataggio == doc &&
      DocumentoTotaliSalvataggio->RiepilogoIvaIncompleto == doc.RiepilogoIvaIncompleto)
    return;
  ++CalcoliTotali;
  CalcolaTotaliDocumento(doc);
  if (TotaliSalvataggioInCorso) DocumentoTotaliSalvataggio = doc;
}

void IniziaTotaliSalvataggio() {
  TotaliSalvataggioInCorso = true;
  DocumentoTotaliSalvataggio.reset();
}

void ConcludiTotaliSalvataggio() {
  TotaliSalvataggioInCorso = false;
  DocumentoTotaliSalvataggio.reset();
}

bool TotaliSalvataggioAttivo() {
  return TotaliSalvataggioInCorso;
}

int CalcoliTotaliDocumentoDettaglio() {
  return CalcoliTotali;
}

namespace {

// Number-format code of the roundings per VAT line.
constexpr int FormatoArrotondamenti = 30;
// Within this many cents the manual total agrees with taxable + VAT.
constexpr long long ToleranzaTotaliManualiCentesimi = 1;

bool RigaVuota(const Rec_DettFatt2v& rec) {
  return rec.CodArt.trimmed().isEmpty() && rec.DSCR.trimmed().isEmpty();
}

bool HaSconto(const Rec_DettFatt2v& rec) {
  return rec.SC1 != 0.0 || rec.SC2 != 0 || rec.SC_3 != 0;
}

// The total the totals page shows now, to tell when a command changed it.
QString TotaleMostrato() {
  return ImportoStd(TotaleDocumentoDettaglio(), false);
}

void AvvisaTotaleCambiato(const QString& prima) {
  const QString dopo = TotaleMostrato();
  if (dopo == prima) return;
  AvvisaTradotto(QStringLiteral("Il totale documento precedente è diverso da quello attuale: ") +
                 prima + QStringLiteral(" <> ") + dopo);
}

}  // namespace

int RigheUsateDettaglio() {
  return FinestraDettaglio().RigheUsateDettaglio();
}

std::vector<LetturaRigaDettaglio> LeggiRigheDettaglio() {
  const int righe = RigheUsateDettaglio();
  const ContestoLetturaRighe contesto = ContestoAttualeRighe();
  std::vector<LetturaRigaDettaglio> lette;
  lette.reserve(static_cast<std::size_t>(righe));
  for (int r = 1; r <= righe; ++r) lette.push_back(LeggiRigaDettaglio(r, contesto));
  return lette;
}

QString TestoImportoRiga(const Rec_DettFatt2v& rec) {
  return ImportoStd(FattoreSconti(rec.SC1, rec.SC2, rec.SC_3) * rec.PRZ * rec.QTA1, true);
}

double ImportoRigaMostrato(const Rec_DettFatt2v& rec) {
  return ConvertiReale(TestoImportoRiga(rec), FormatoImporto());
}

void ApplicaModificheDettaglio(const std::vector<ModificaRigaDettaglio>& modifiche) {
  if (!modifiche.empty()) FinestraDettaglio().ApplicaModificheRighe(modifiche);
}

void ApplicaModificaDettaglio(const ModificaRigaDettaglio& modifica) {
  FinestraDettaglio().ApplicaModificheRighe({&modifica, 1});
}

void ApplicaModificaCelle(CelleRigaDettaglio& c, const ModificaRigaDettaglio& m) {
  const auto scrivi = [](QString& cella, const std::optional<QString>& testo) {
    if (testo) cella = *testo;
  };
  if (m.svuota) {
    // Every cell but the code, the description and extra column 6.
    const QString colonna6 = c.colonne[6];
    const QString codice = c.codice;
    const QString descrizione = c.descrizione;
    c = CelleRigaDettaglio{};
    c.codice = codice;
    c.descrizione = descrizione;
    c.colonne[6] = colonna6;
  }
  scrivi(c.codice, m.codice);
  scrivi(c.descrizione, m.descrizione);
  scrivi(c.quantita, m.quantita);
  scrivi(c.sconto, m.sconto);
  scrivi(c.prezzo, m.prezzo);
  scrivi(c.importo, m.importo);
  scrivi(c.iva, m.iva);
  scrivi(c.unita, m.unita);
  scrivi(c.colli, m.colli);
  for (std::size_t n = 1; n < c.colonne.size(); ++n) scrivi(c.colonne[n], m.colonne[n]);
  for (std::size_t n = 1; n < c.categoria.size(); ++n) scrivi(c.categoria[n], m.categoria[n]);
  // The cost cell holds a hidden cost scrambled: read back, it is the plain text written.
  scrivi(c.costo, m.costo);
}

void SommaPerAliquota(double aliquota, double importo) {
  if (UgualeAZero(importo)) return;
  if (aliquota != 0.0) {
    TotaliEditor.imponibile += importo;
    TotaliEditor.iva += importo * NormalizzaPerc(aliquota) / 100.0;
  } else {
    TotaliEditor.esente += importo;
  }
}

void CalcolaTotaliDettaglio() {
  TotaliEditor = TotaliDettaglio();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const int righe = RigheUsateDettaglio();
  const bool ivaInclusa = PrezziIvaInclusa(TipoDocAttivo);
  // A row is recomputed and read again only when one of its cells changed since it was last
  // read; with a formula in force every row is recomputed, a formula may read other rows. The
  // sums are then made over every row in order, as over a reading of the whole grid, so the
  // totals are the same to the last bit.
  PreparaLetture(ContributiRighe, ContestoContributi, righe);
  const bool formule = FormuleRigheAttive();
  // The recomputation's settings, made at the first row recomputed and kept for the others.
  std::optional<ContestoRicalcolo> contesto;
  const auto ricalcola = [&contesto](int r) {
    if (!contesto) contesto = ContestoRicalcoloAttuale();
    return RicalcolaRigaSenzaAvviso(r, *contesto);
  };
  bool errore = false;
  for (int r = 1; r <= righe; ++r) {
    ContributoRiga& c = ContributiRighe[static_cast<std::size_t>(r)];
    const bool ricalcolo = formule && ricalcola(r);
    if (c.versione != VersioneRigaDettaglio(r)) {
      LeggiRiga(c, r, [&] {
        bool e = !formule && ricalcola(r);
        // Read after the recomputation, which may change the row's cells; only the texts of
        // the quantity, price and VAT are told here.
        const QString ricalcolo = TestoNumeroErrato;
        const LetturaRigaDettaglio& l = LeggiRigaDettaglio(r, ContestoContributi);
        TestoNumeroErrato = ricalcolo;
        if (l.erroreImporto) {
          e = true;
          if (!l.testoErratoImporto.isEmpty()) TestoNumeroErrato = l.testoErratoImporto;
        }
        const Rec_DettFatt2v& rec = l.rec;
        c.iva = rec.IVA3;
        const double lordo = ScorporaPerc(ivaInclusa, c.iva, rec.PRZ * rec.QTA1);
        // The discount chain as the record keeps it (the first discount, the second and third
        // rounded to whole numbers), as a factor of the discount text would give it.
        const double fattore = FattoreSconti(rec.SC1, rec.SC2, rec.SC_3);
        c.sconto = (1.0 - fattore) * lordo;
        c.importo = fattore * lordo;
        return e;
      });
    }
    errore = errore || ricalcolo;
    RiportaErrore(c, errore);
    TotaliEditor.sconti += c.sconto;
    SommaPerAliquota(c.iva, c.importo);
  }
  if (t.TrasportoDoc != 0.0) {
    const double trasporto =
        std::abs(t.TrasportoDoc) < 0.5 ? TotaliEditor.imponibile * t.TrasportoDoc : t.TrasportoDoc;
    SommaPerAliquota(t.IVATRASP, trasporto);
  }
  SommaPerAliquota(0.0, t.SPEBOLLI);
  SommaPerAliquota(t.IVAVARIE, t.SPEVARIE);
  if (t.PercRitAcc != 0.0) {
    const double ritenuta =
        t.PercRitAcc >= 0.0 ? t.PercRitAcc * (TotaliEditor.imponibile + TotaliEditor.esente) / 100.0
                            : -static_cast<double>(t.PercRitAcc);
    TotaliEditor.ritenuta = ArrotondaPerCodice(FormatoImporto(), true, ritenuta);
  }
  if (t.PercContrb3 > 0.0f) {
    t.TotaleContrb = ArrotondaPerCodice(FormatoImporto(), true,
                                        std::abs(t.PercContrb3) * TotaliEditor.imponibile / 100.0);
    if (t.IvaContrb3 == 0.0f) t.IvaContrb3 = static_cast<float>(IvaContributi);
    SommaPerAliquota(t.IvaContrb3, t.TotaleContrb);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Quantità / Prezzo / IVA"));
  CalcolaSubtotali();
}

std::vector<ModificaRigaDettaglio> SubtotaliRighe(const std::vector<LetturaRigaDettaglio>& righe,
                                                  const QString& prefisso, bool vuotaAzzera) {
  std::vector<ModificaRigaDettaglio> modifiche;
  double quantita = 0.0;
  double importo = 0.0;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& rec = righe[i].rec;
    if (rec.CodArt.startsWith(prefisso)) {
      ModificaRigaDettaglio m;
      m.riga = static_cast<int>(i) + 1;
      m.svuota = true;
      const bool soloQuantita = rec.CodArt.contains(QLatin1String("QTA"));
      const bool soloImporto = !soloQuantita && rec.CodArt.contains(QLatin1String("PRZ"));
      if (!soloImporto) m.quantita = FormattaNumero(CodFormatoQuantita, false, quantita);
      if (!soloQuantita) m.importo = ImportoStd(importo, false);
      modifiche.push_back(m);
      quantita = 0.0;
      importo = 0.0;
    } else if (vuotaAzzera && RigaVuota(rec)) {
      quantita = 0.0;
      importo = 0.0;
    } else {
      quantita += rec.QTA1;
      importo += ImportoRigaMostrato(rec);
    }
  }
  return modifiche;
}

void CalcolaSubtotali() {
  if (!StampaParziali || CodiceParziale.isEmpty()) return;
  ApplicaModificheDettaglio(
      SubtotaliRighe(LeggiRigheDettaglio(), CodiceParziale, RigaVuotaAzzeraParziale));
}

QString TotaleColli() {
  bool errore = false;
  double totale = 0.0;
  const int righe = RigheUsateDettaglio();
  PreparaLetture(ColliRighe, ContestoColli, righe);
  for (int r = 1; r <= righe; ++r) {
    ColliRiga& c = ColliRighe[static_cast<std::size_t>(r)];
    if (c.versione != VersioneRigaDettaglio(r)) {
      LeggiRiga(c, r, [&] {
        const QString prima = TestoNumeroErrato;
        const LetturaRigaDettaglio& l = LeggiRigaDettaglio(r, ContestoColli);
        TestoNumeroErrato = prima;
        if (l.erroreColli && !l.testoErratoColli.isEmpty()) TestoNumeroErrato = l.testoErratoColli;
        c.colli = l.rec.Ncolli;
        return l.erroreColli;
      });
    }
    RiportaErrore(c, errore);
    totale += c.colli;
  }
  SegnalaDatiErrati(errore, QStringLiteral("Numero ") +
                                EtichettaColonnaColli(QStringLiteral("Consegnato"), QString()));
  return FormattaNumero(FormatoTestoColonnaColli(), false, totale);
}

ArrotondamentiIva ArrotondamentiDaMostrare(const Rec_TestFatt2v& t) {
  ArrotondamentiIva a;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    a.aliquota[i] = CodiceNaturaIva(t.ALQ_IVA[i]);
    a.imponibile[i] = ImportoStd(t.TOTALI_IMP[i], true);
    FormattaNumero(FormatoArrotondamenti, true, a.arrotondamento[i], t.ArrotVentIva[i]);
  }
  a.totale = ImportoStd(t.ArrotTotDoc, false);
  return a;
}

void ScriviArrotondamenti(const ArrotondamentiIva& a, Rec_TestFatt2v& t, bool& errore) {
  for (int i = 1; i <= NumLineeIvaDoc; ++i)
    t.ArrotVentIva[i] =
        static_cast<float>(ConvertiRealeFlag(a.arrotondamento[i], FormatoArrotondamenti, errore));
  t.ArrotTotDoc = static_cast<float>(ConvertiRealeFlag(a.totale, FormatoImporto(), errore));
}

void MostraArrotondamentiIva() {
  FinestraDettaglio().MostraArrotondamenti(ArrotondamentiDaMostrare(TestataDocAttiva.REC));
}

void LeggiArrotondamentiIva() {
  bool errore = false;
  ScriviArrotondamenti(FinestraDettaglio().LeggiArrotondamenti(), TestataDocAttiva.REC, errore);
  SegnalaDatiErrati(errore, QStringLiteral("Arrotondamenti"));
}

std::vector<ModificaRigaDettaglio> ScontiAzzerati(const std::vector<LetturaRigaDettaglio>& righe,
                                                  int formatoPrezzo, bool& errore) {
  std::vector<ModificaRigaDettaglio> modifiche;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const LetturaRigaDettaglio& l = righe[i];
    if (!HaSconto(l.rec)) continue;
    // A discounted row whose numbers could not be read is told (its quantity read as zero).
    if (l.erroreImporto) {
      errore = true;
      if (!l.testoErratoImporto.isEmpty()) TestoNumeroErrato = l.testoErratoImporto;
    }
    if (l.rec.QTA1 == 0.0) continue;
    const double q = l.rec.QTA1;
    const double importo = ImportoRigaMostrato(l.rec);
    ModificaRigaDettaglio m;
    m.riga = static_cast<int>(i) + 1;
    m.prezzo = FormattaNumero(formatoPrezzo, false, q == 0.0 ? 0.0 : importo / q);
    m.sconto = QString();
    modifiche.push_back(m);
  }
  return modifiche;
}

void AzzeraScontiRighe() {
  const QString prima = TotaleMostrato();
  bool errore = false;
  const std::vector<ModificaRigaDettaglio> modifiche =
      ScontiAzzerati(LeggiRigheDettaglio(), FormatoPrezzo(TipoDocAttivo), errore);
  ApplicaModificheDettaglio(modifiche);
  const int azzerati = static_cast<int>(modifiche.size());
  SegnalaDatiErrati(errore, QStringLiteral("Quantità"));
  if (azzerati == 0) {
    AvvisaTradotto(QStringLiteral("Non vi sono sconti"));
    return;
  }
  SegnaDettaglioModificato(true);
  CalcolaTotaliDettaglio();
  MostraTradotto(azzerati == 1 ? QStringLiteral("Un solo sconto azzerato")
                               : QString::number(azzerati) + QStringLiteral(" sconti azzerati"));
  AvvisaTotaleCambiato(prima);
}

std::vector<ModificaRigaDettaglio> RigheDescrittiveAzzerate(
    const std::vector<LetturaRigaDettaglio>& righe, const QString& prefissoParziali,
    int& descrittive) {
  std::vector<ModificaRigaDettaglio> modifiche;
  descrittive = 0;
  for (std::size_t i = 0; i < righe.size(); ++i) {
    const Rec_DettFatt2v& rec = righe[i].rec;
    // A partial-total row shows its partial amount (always, zero too) unless it sums the
    // quantity only.
    const bool importoParziale = !prefissoParziali.isEmpty() &&
                                 rec.CodArt.startsWith(prefissoParziali) &&
                                 !rec.CodArt.contains(QLatin1String("QTA"));
    if (importoParziale || !TestoImportoRiga(rec).trimmed().isEmpty()) continue;
    ModificaRigaDettaglio m;
    m.riga = static_cast<int>(i) + 1;
    m.quantita = m.prezzo = m.sconto = m.iva = m.colli = m.unita = QString();
    modifiche.push_back(m);
    if (!rec.DSCR.trimmed().isEmpty()) ++descrittive;
  }
  return modifiche;
}

void AzzeraRigheDescrittive() {
  const QString prima = TotaleMostrato();
  int descrittive = 0;
  const QString parziali = StampaParziali ? CodiceParziale : QString();
  ApplicaModificheDettaglio(RigheDescrittiveAzzerate(LeggiRigheDettaglio(), parziali, descrittive));
  if (descrittive == 0) return;
  SegnaDettaglioModificato(true);
  CalcolaTotaliDettaglio();
  MostraTradotto(descrittive == 1
                     ? QStringLiteral("Una sola riga descrittiva")
                     : QString::number(descrittive) + QStringLiteral(" righe descrittive"));
  AvvisaTotaleCambiato(prima);
}

bool TotaliManualiDiversi(const QString& imponibileTesto, const QString& ivaTesto,
                          const QString& totaleTesto) {
  bool errore = false;
  const double imponibile = ConvertiRealeFlag(imponibileTesto, FormatoImporto(), errore);
  const double iva = ConvertiRealeFlag(ivaTesto, FormatoImporto(), errore);
  const double totale = ConvertiRealeFlag(totaleTesto, FormatoImporto(), errore);
  // In whole cents, so that a difference of exactly one cent is not taken for more.
  const auto centesimi = [](double importo) { return std::llround(importo * 100.0); };
  return std::llabs(centesimi(totale) - centesimi(imponibile) - centesimi(iva)) >
         ToleranzaTotaliManualiCentesimi;
}

void ControllaTotaliManuali() {
  const SceltePaginaContabilizzazione& s = ScelteContabilizzazioneDettaglio;
  FinestraDettaglio().SegnalaTotaliManuali(TotaliManualiDiversi(s.Imponibile, s.Imposta, s.Totale));
}

QString TestoConSegno(bool vuotoSeZero, double valore) {
  const QString testo = ImportoStd(valore, vuotoSeZero);
  return valore > 0.0 ? QLatin1Char('+') + testo : testo;
}

LineaRiepilogoIva CalcolaLineaRiepilogoIva(int linea) {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  LineaRiepilogoIva l;
  l.visibile = t.ALQ_IVA[linea] != 0.0 || t.TOTALI_IMP[linea] != 0.0;
  if (!l.visibile) return l;
  l.aliquota = CodiceNaturaIva(t.ALQ_IVA[linea]);
  l.imponibile = ImportoStd(t.TOTALI_IMP[linea], false);
  l.iva = ImportoStd(ImportoRiepilogoIva(t, linea), false);
  return l;
}

double TotaleDocumentoDettaglio() {
  return TotaliEditor.imponibile + TotaliEditor.iva - TotaliEditor.ritenuta;
}

int RigaAliquotaIvaEccedente() {
  if (!RiepilogoIvaIncompletoOk) return 0;
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const auto inRiepilogo = [&t](double codice) {
    if (codice == 0.0 || codice == 100.0) return true;  // not subject: no summary line
    for (int i = 1; i <= NumLineeIvaDoc; ++i)
      if (t.ALQ_IVA[i] == codice) return true;
    return false;
  };
  const int righe = RigheUsateDettaglio();
  const ContestoLetturaRighe contesto = ContestoAttualeRighe();
  for (int r = 1; r <= righe; ++r) {
    const Rec_DettFatt2v& rec = LeggiRigaDettaglio(r, contesto).rec;
    if (UgualeAZero(rec.QTA1 * rec.PRZ)) continue;
    if (!inRiepilogo(rec.IVA3)) return r;
  }
  return -1;
}

bool ControllaAliquoteIvaDettaglio() {
  const int riga = RigaAliquotaIvaEccedente();
  if (riga == 0) return true;
  if (riga < 0) {
    ErroreTradotto(QStringLiteral(
        "L'aliquota IVA delle spese (trasporto, spese varie o contributi) è la quinta del "
        "documento: il programma gestisce al massimo 4 aliquote IVA. Correggerla nei dati della "
        "testata prima di salvare"));
    return false;
  }
  TFormMfat3& f = FinestraDettaglio();
  ErroreTradotto(QStringLiteral("Riga ") + QString::number(riga) +
                 QStringLiteral(": l'aliquota IVA ") + f.TestoIvaRiga(riga).trimmed() +
                 QStringLiteral(" è la quinta del documento e il programma gestisce al massimo 4 "
                                "aliquote IVA. Correggere l'IVA della riga prima di salvare"));
  f.PortaCursoreIva(riga);
  return false;
}

}  // namespace qo
