/*
 * Turns stored invoice headers into one table of text rows, sales first, then purchases, then the
 * settlement. CompilaRegistriIva lists the documents and CompilaLato reads their books under lock,
 * handing each header that qualifies to CompilatoreRegistroIva, which writes rows and adds up
 * totals per rate. Calls must run IniziaLato, AggiungiDocumento, ChiudiLato for a side, then
 * ScriviLiquidazione, and Risultato last, because closing a side rounds the totals that the
 * settlement sums. The per-rate and split-payment totals live across both sides, while the
 * heading, suffix and first row belong to the current side. The free functions at the top hold the
 * date, period, title and layout rules.
 */
#include "cashjournal/vat_registers.h"

#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_lookups.h"
#include "documents/store/store_files.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "registry/tables/control_helpers.h"

#include <cmath>
#include <map>

namespace qo {

namespace {

// Amounts are written, read back and rounded with this one code, so that SommaColonna can parse
// the cells ImportoRegistro produced.
constexpr int CodImporti = 12;
constexpr int CodPercentuale = 14;
// Below this debit the payment is carried to the next settlement.
constexpr double VersamentoMinimo = 25.82;

// Periods and header dates are compared as these integers. With day + month x 35 + year x 500, 31
// January 2024 gives 1012066 and 1 February gives 1012071, so the order of the keys is the order
// of the dates.
int Chiave(const QDate& d) {
  return CodificaData(d.day(), d.month(), d.year());
}

// An amount cell read back as the register reads it: empty is 0; false when not a number.
bool LeggiImportoRegistro(const QString& testo, double& valore) {
  // Set first, so an empty cell counts as 0 and adds nothing to a sum.
  valore = 0;
  if (testo.trimmed().isEmpty()) return true;
  return ConvertiNumero(testo, valore, CodImporti);
}

}  // namespace

// The values of scelta are the positions in VociDataRegistro, so a change to that list's order
// must be matched here. The date comes back as stored, possibly with zero day and month;
// NelPeriodo deals with that case.
void DataSceltaRegistro(const Rec_TestFatt2v& t, int scelta, int& g, int& m, int& a) {
  switch (scelta) {
    case 1:
      g = t.RgG, m = t.RgM, a = t.RgA;
      break;
    case 2:
      g = t.CpG, m = t.CpM, a = t.CpA;
      break;
    default:
      g = t.DGG, m = t.DMM, a = t.DAA;
      break;
  }
}

QString ImportoRegistro(double valore) {
  return FormattaNumero(CodImporti, true, valore);
}

// Cells without a title stay empty. A negative column is skipped, but one at or beyond colonne is
// not checked and must not be passed.
QStringList RigaTitoliRegistro(int colonne,
                               std::initializer_list<std::pair<int, const char*>> titoli) {
  QStringList riga(colonne);
  for (const auto& [colonna, titolo] : titoli)
    if (colonna >= 0) riga[colonna] = QString::fromUtf8(titolo);
  return riga;
}

// The label goes in after the fill, which would otherwise overwrite it; descrizione must be an
// existing column.
void RiempiRigaSeparatrice(QStringList& riga, int descrizione, const QString& etichetta) {
  for (QString& cella : riga) cella = QStringLiteral("---");
  riga[descrizione] = etichetta;
}

// The rate arrays are read from index 1. A line is skipped when rate and taxable amount are both
// zero, so a line at rate 0 with an amount is still passed on. For example, one line at 22 on 100
// and nothing exempt gives a single call; a header with all zeros gives the single call riga(0, 0,
// 0).
void PerLineeIvaRegistro(const Rec_TestFatt2v& t,
                         const std::function<void(double, double, double)>& riga) {
  bool scritta = false;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    if (t.ALQ_IVA[i] == 0.0 && t.TOTALI_IMP[i] == 0.0) continue;
    riga(t.ALQ_IVA[i], t.TOTALI_IMP[i], ImportoRiepilogoIva(t, i));
    scritta = true;
  }
  if (t.TOT_NON_SOGG != 0.0 || !scritta) riga(0.0, t.TOT_NON_SOGG, 0.0);
}

// Rates are matched by exact equality, so two values that differ in the last digit become two
// entries. At rate 0 only the taxable amount is kept, without an entry in voci_.
void TotaliAliquoteRegistro::Aggiungi(int lato, double aliquota, double imponibile,
                                      double imposta) {
  if (aliquota == 0.0) {
    esente_[lato] += imponibile;
    return;
  }
  auto voce = std::find_if(voci_.begin(), voci_.end(),
                           [aliquota](const Voce& v) { return v.aliquota == aliquota; });
  if (voce == voci_.end()) {
    voci_.push_back({aliquota, {0, 0}, {0, 0}});
    // push_back may move the vector's storage, so the iterator has to be taken again.
    voce = voci_.end() - 1;
  }
  voce->imponibile[lato] += imponibile;
  voce->imposta[lato] += imposta;
}

// A true answer from BloccaArchivioDoc means the lock was not obtained, so there is nothing to
// release on that path. Once locked, the book is closed and then unlocked whether or not reading
// succeeded. leggi is not called when the headers file does not open.
bool LeggiLibroRegistro(
    int tipo, int anno, int serie, const QString& nomeLibro,
    const std::function<bool(platform::FileDati& testate, const QString& nomeTesti)>& leggi,
    QStringList& avvisi) {
  if (BloccaArchivioDoc(tipo, anno, serie)) {
    avvisi << QStringLiteral("Archivio bloccato, documenti non compresi: ") + nomeLibro;
    return false;
  }
  platform::FileDati testate;
  const bool letto = testate.Apri(NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), false),
                                  platform::FileDati::Modo::Lettura) &&
                     leggi(testate, NomeFileDoc(tipo, anno, serie, QStringLiteral("STR"), false));
  testate.Chiudi();
  platform::LeggiRisultatoIO();
  SbloccaArchivioDoc(tipo, anno, serie);
  if (!letto)
    avvisi << QStringLiteral("Archivio non leggibile, documenti non compresi: ") + nomeLibro;
  return letto;
}

// The position in this list is the period number used by the functions below; the list is built
// once, on the first call.
const QStringList& VociPeriodoRegistro() {
  // The period choice the registries' tables offer.
  static const QStringList voci = VociPeriodo();
  return voci;
}

const QStringList& VociDataRegistro() {
  static const QStringList voci = {QStringLiteral("Data Documento"),
                                   QStringLiteral("Data Registrazione"),
                                   QStringLiteral("Data Competenza")};
  return voci;
}

// Periods 1-12 are months, 13-16 quarters, 17 the year, 18-22 the days from two before to two
// after lavoro, 23 the year up to the working day, 24 the previous year. Period 14 of 2024 has
// primoMese 4 and runs from 1 April to 30 June. With lavoro 29 February 2024 and year 2024, period
// 23 runs from 28 February 2023 to 29 February 2024. Both ends belong to the range.
bool IntervalloPeriodoRegistro(int periodo, int anno, const QDate& lavoro, int& da, int& a) {
  da = a = 0;
  QDate inizio, fine;
  if (periodo >= 1 && periodo <= 12) {
    inizio = QDate(anno, periodo, 1);
    fine = inizio.addMonths(1).addDays(-1);
  } else if (periodo >= 13 && periodo <= 16) {
    const int primoMese = (periodo - 13) * 3 + 1;
    inizio = QDate(anno, primoMese, 1);
    fine = inizio.addMonths(3).addDays(-1);
  } else if (periodo == 17) {
    inizio = QDate(anno, 1, 1);
    fine = QDate(anno, 12, 31);
  } else if (periodo >= 18 && periodo <= 22) {
    // These days follow lavoro's own year; anno plays no part.
    inizio = fine = lavoro.addDays(periodo - 20);
  } else if (periodo == 23) {
    // The working day and month of the year before and of the year chosen (29 February
    // becomes 28 in a year without it).
    inizio = QDate(anno - 1, lavoro.month(), 1);
    inizio = inizio.addDays(std::min(lavoro.day(), inizio.daysInMonth()) - 1);
    fine = QDate(anno, lavoro.month(), 1);
    fine = fine.addDays(std::min(lavoro.day(), fine.daysInMonth()) - 1);
  } else if (periodo == 24) {
    inizio = QDate(anno - 1, 1, 1);
    fine = QDate(anno - 1, 12, 31);
  }
  // Catches period 0, unknown periods and an invalid working date alike; da and a are then left at
  // 0.
  if (!inizio.isValid() || !fine.isValid()) return false;
  da = Chiave(inizio);
  a = Chiave(fine);
  return true;
}

// The bounds check also protects the list access for the quarters. Period 3 yields the month's
// name and the year, period 17 yields "Anno" and the year.
QString TestoPeriodoRegistro(int periodo, int anno) {
  if (periodo <= 0 || periodo >= VociPeriodoRegistro().size()) return {};
  QString nome;
  if (periodo <= 12)
    nome = NomeMese(periodo);
  else if (periodo <= 16)
    nome = VociPeriodoRegistro()[periodo];
  else
    nome = QStringLiteral("Anno");
  return QLatin1Char(' ') + nome + QLatin1Char(' ') + QString::number(anno);
}

// The combined title comes first because a settlement with even one register must not fall into
// the settlement-only case. With no choice made the title is empty, without the period.
QString CreaTitoloRegistro(bool vendite, bool acquisti, bool liquidazione, int periodo, int anno) {
  QString base;
  if ((vendite || acquisti) && liquidazione)
    base = QStringLiteral("Registro e Liquidazione IVA");
  else if (liquidazione)
    base = QStringLiteral("Liquidazione IVA");
  else if (vendite && acquisti)
    base = QStringLiteral("Registro IVA");
  else if (vendite)
    base = QStringLiteral("Registro IVA Vendite");
  else if (acquisti)
    base = QStringLiteral("Registro IVA Acquisti");
  if (base.trimmed().isEmpty()) return {};
  return base + QLatin1Char(' ') + TestoPeriodoRegistro(periodo, anno);
}

// The settlement-only layout leaves the date, type, protocol and document number columns at -1.
// Code that runs in both layouts must write through Scrivi, which ignores -1, or test
// SoloLiquidazione before indexing a row directly.
ColonneRegistroIva ColonneRegistro(bool soloLiquidazione) {
  ColonneRegistroIva c;
  if (soloLiquidazione) {
    c.Descrizione = 0;
    c.CodIva = 1;
    c.Imponibile = 2;
    c.Imposta = 3;
    c.Debito = 4;
    c.Credito = 5;
    c.Numero = 6;
  } else {
    c.Data = 0;
    c.TipoDoc = 1;
    c.Descrizione = 2;
    c.Prot = 3;
    c.NDoc = 4;
    c.DataDoc = 5;
    c.CodIva = 6;
    c.Imponibile = 7;
    c.Imposta = 8;
    c.Debito = 9;
    c.Credito = 10;
    c.Numero = 11;
  }
  return c;
}

// --- The compiler.

CompilatoreRegistroIva::CompilatoreRegistroIva(const ParametriRegistriIva& parametri, int documenti)
    : p_(parametri) {
  // Decided before the columns are chosen, since the layout, the titles and the row width all
  // follow from it.
  registro_.SoloLiquidazione = !p_.Vendite && !p_.Acquisti && p_.Liquidazione;
  c_ = ColonneRegistro(registro_.SoloLiquidazione);
  registro_.Colonne = c_.Numero;
  const QStringList titoli = RigaTitoliRegistro(
      c_.Numero, {{c_.Data, "Data"},
                  {c_.TipoDoc, "Tipo Doc"},
                  {c_.Descrizione, registro_.SoloLiquidazione ? "Descrizione" : "Ragione Sociale"},
                  {c_.Prot, "N.Prot"},
                  {c_.NDoc, "N.Doc"},
                  {c_.DataDoc, "Data Doc"},
                  {c_.CodIva, "Cod.IVA"},
                  {c_.Imponibile, "Imponibile"},
                  {c_.Imposta, "Imposta"},
                  {c_.Debito, "IVA a Debito"},
                  {c_.Credito, "IVA a Credito"}});
  // Ten documents give 63 rows. A negative count is raised to 0 before the sum, as it would
  // otherwise wrap to a huge unsigned size.
  minimoRighe_ =
      static_cast<std::size_t>(5) * static_cast<std::size_t>(std::max(documenti, 0)) + 13;
  registro_.Righe.reserve(minimoRighe_);
  registro_.Righe.push_back(titoli);
  // Worked out once here; when the period is not valid, NelPeriodo refuses every document.
  periodoValido_ = IntervalloPeriodoRegistro(p_.Periodo, p_.Anno, p_.DataLavoro, da_, a_);
}

// Appends an empty row, preceded by the side's heading if that is still pending, so a side that
// writes nothing leaves no heading behind. The returned reference is good only until another row
// is added, because the vector may move.
QStringList& CompilatoreRegistroIva::NuovaRiga() {
  if (!intestazioneLato_.isEmpty()) {
    // The side's heading goes on its own row just before the side's first row.
    QStringList intestazione(c_.Numero);
    intestazione[c_.Descrizione] = intestazioneLato_;
    registro_.Righe.push_back(intestazione);
    intestazioneLato_.clear();
    // Row 0 holds the titles, so 0 can stand for "no row yet". The heading counts as the side's
    // first row; its empty amount cells add 0 to the sums.
    if (primaLato_ == 0) primaLato_ = static_cast<int>(registro_.Righe.size()) - 1;
  }
  registro_.Righe.emplace_back(c_.Numero);
  if (primaLato_ == 0) primaLato_ = static_cast<int>(registro_.Righe.size()) - 1;
  return registro_.Righe.back();
}

// Lets callers name a column the current layout lacks: nothing is written. The row must already
// exist.
void CompilatoreRegistroIva::Scrivi(int riga, int colonna, const QString& testo) {
  if (colonna >= 0) registro_.Righe[static_cast<std::size_t>(riga)][colonna] = testo;
}

void CompilatoreRegistroIva::ScriviImporto(int riga, int colonna, double valore) {
  Scrivi(riga, colonna, ImportoRegistro(valore));
}

// Only the side's own state is reset. The per-rate and split totals of the other side stay, since
// the settlement needs both.
void CompilatoreRegistroIva::IniziaLato(bool vendite) {
  lato_ = vendite ? 0 : 1;
  intestazioneLato_ = vendite ? QStringLiteral("V E N D I T E") : QStringLiteral("A C Q U I S T I");
  primaLato_ = 0;
  suffisso_.clear();
  // Three empty rows between the sales side and the purchase side.
  const int r = static_cast<int>(registro_.Righe.size()) - 1;
  // The gap is left out when the table has hardly any rows yet. It is appended directly, not
  // through NuovaRiga, so that it neither releases the pending heading nor counts as the side's
  // first row.
  if (!vendite && r > 3)
    for (int k = 0; k < 3; ++k) registro_.Righe.emplace_back(c_.Numero);
}

bool CompilatoreRegistroIva::NelPeriodo(const Rec_TestFatt2v& t) const {
  if (!periodoValido_) return false;
  int g = 0, m = 0, a = 0;
  DataSceltaRegistro(t, p_.SceltaData, g, m, a);
  // A header without a day and month in the chosen date is undated and stays out of every period.
  if (g == 0 && m == 0) return false;
  const int chiave = CodificaData(g, m, a);
  return chiave >= da_ && chiave <= a_;
}

// The tax comes first here, while Aggiungi takes rate, taxable amount and tax: the order of the
// arguments matters, as all are doubles. Split-payment tax is counted in the rate totals too and
// taken off later by ChiudiLato and ScriviLiquidazione.
void CompilatoreRegistroIva::AccumulaTotaliAliquota(double iva, double imponibile, double aliquota,
                                                    bool split) {
  aliquote_.Aggiungi(lato_, aliquota, imponibile, iva);
  if (split) split_[lato_] += iva;
}

// Writes one row per VAT line and adds the line to the totals; in the settlement-only layout just
// the totals are updated. A credit note of 100 with tax 22 enters as -100 and -22, in the rows and
// in the totals alike.
void CompilatoreRegistroIva::AggiungiDocumento(const Rec_TestFatt2v& t) {
  const double s = t.NotaCreditoOk ? -1.0 : 1.0;
  int g = 0, m = 0, a = 0;
  DataSceltaRegistro(t, p_.SceltaData, g, m, a);
  bool primaRiga = true;
  PerLineeIvaRegistro(t, [&](double aliquota, double imponibile, double iva) {
    if (!registro_.SoloLiquidazione) {
      NuovaRiga();
      // NuovaRiga may have added the heading as well, so the index is taken from the table's size
      // after the call.
      const int r = static_cast<int>(registro_.Righe.size()) - 1;
      // Date, party and numbers appear on the document's first row; its further VAT lines show
      // just the code and the amounts.
      if (primaRiga) {
        Scrivi(r, c_.Data, DataBarreDaNumeri(g, m, a));
        Scrivi(r, c_.TipoDoc,
               t.NotaCreditoOk ? QStringLiteral("Nota credito")
               : lato_ == 0    ? QStringLiteral("Fattura Emessa")
                               : QStringLiteral("Fattura Ricevuta"));
        Scrivi(r, c_.Descrizione, NomeIntestatarioDoc(t));
        Scrivi(r, c_.Prot, FormattaNumero(1, false, t.NumDoc) + suffisso_);
        Scrivi(r, c_.NDoc, NumeroDocStampa(t));
        Scrivi(r, c_.DataDoc, DataBarreDaNumeri(t.DGG, t.DMM, t.DAA));
        primaRiga = false;
      }
      Scrivi(r, c_.CodIva, CodiceNaturaIva(aliquota));
      ScriviImporto(r, c_.Imponibile, s * imponibile);
      ScriviImporto(r, c_.Imposta, s * iva);
      ScriviImporto(r, lato_ == 0 ? c_.Debito : c_.Credito, s * iva);
    }
    AccumulaTotaliAliquota(s * iva, s * imponibile, aliquota, t.SplitPaymentOk);
  });
}

// Adds the cells as text read back, so the total agrees with the amounts shown, not with the
// unrounded ones. Separator rows hold "---" and must stay outside the range, or the result is
// "*Err*". With prima 0 the loop does not start and the sum is 0.
QString CompilatoreRegistroIva::SommaColonna(int colonna, int prima, int ultima) const {
  double somma = 0;
  for (int r = prima; r <= ultima && r > 0; ++r) {
    double valore = 0;
    if (!LeggiImportoRegistro(registro_.Righe[static_cast<std::size_t>(r)][colonna], valore))
      return QStringLiteral("*Err*");
    somma += valore;
  }
  return FormattaNumero(CodImporti, true, somma);
}

void CompilatoreRegistroIva::RigaSeparatrice(const QString& etichetta) {
  RiempiRigaSeparatrice(NuovaRiga(), c_.Descrizione, etichetta);
}

// Call once per side, after its last document. Besides writing rows it rounds the side's totals in
// aliquote_, which ScriviLiquidazione then sums.
void CompilatoreRegistroIva::ChiudiLato() {
  const int colonnaIva = lato_ == 0 ? c_.Debito : c_.Credito;
  if (!registro_.SoloLiquidazione && primaLato_ > 0) {
    // Both sums are taken before the separator is added, so the range covers the heading and
    // document rows alone.
    const int ultima = static_cast<int>(registro_.Righe.size()) - 1;
    const QString imponibile = SommaColonna(c_.Imponibile, primaLato_, ultima);
    const QString imposta = SommaColonna(c_.Imposta, primaLato_, ultima);
    if (!imponibile.trimmed().isEmpty() || !imposta.trimmed().isEmpty()) {
      RigaSeparatrice(QStringLiteral("--- TOTALI ---"));
      NuovaRiga();
      const int r = static_cast<int>(registro_.Righe.size()) - 1;
      Scrivi(r, c_.Imponibile, imponibile);
      Scrivi(r, c_.Imposta, imposta);
    }
  }
  // Same test as the loop below, so the separator appears only if at least one rate row follows
  // it.
  if (!registro_.SoloLiquidazione &&
      std::any_of(aliquote_.Voci().begin(), aliquote_.Voci().end(), [this](const VoceAliquota& v) {
        return v.aliquota != 0.0 && v.imponibile[lato_] != 0.0;
      }))
    RigaSeparatrice(QStringLiteral("--- per codici IVA ---"));
  const int inizioTotali = static_cast<int>(registro_.Righe.size());
  for (VoceAliquota& v : aliquote_.Voci()) {
    // An invoice of 100 and a credit note of 100 at the same rate net to zero and get no row.
    if (v.aliquota == 0.0 || v.imponibile[lato_] == 0.0) continue;
    // Rounded in place: the settlement sums the totals as shown.
    v.imponibile[lato_] = ArrotondaPerCodice(CodImporti, false, v.imponibile[lato_]);
    v.imposta[lato_] = ArrotondaPerCodice(CodImporti, false, v.imposta[lato_]);
    NuovaRiga();
    const int r = static_cast<int>(registro_.Righe.size()) - 1;
    Scrivi(r, c_.Descrizione, DescrizioneAliquotaIva(v.aliquota));
    Scrivi(r, c_.CodIva, CodiceNaturaIva(v.aliquota));
    ScriviImporto(r, c_.Imponibile, v.imponibile[lato_]);
    ScriviImporto(r, c_.Imposta, v.imposta[lato_]);
    ScriviImporto(r, colonnaIva, v.imposta[lato_]);
  }
  if (aliquote_.Esente(lato_) != 0.0) {
    NuovaRiga();
    const int r = static_cast<int>(registro_.Righe.size()) - 1;
    Scrivi(r, c_.Descrizione, QStringLiteral("Esente"));
    Scrivi(r, c_.CodIva, QStringLiteral("0"));
    ScriviImporto(r, c_.Imponibile, aliquote_.Esente(lato_));
  }
  // Tax the customer pays is shown as a deduction: with 220 of tax in the rate rows and 44 of it
  // split, this row shows -44 and the settlement counts 176.
  if (split_[lato_] != 0.0) {
    NuovaRiga();
    const int r = static_cast<int>(registro_.Righe.size()) - 1;
    Scrivi(r, c_.Descrizione, QStringLiteral("Iva a carico del Cessionario"));
    ScriviImporto(r, c_.Imposta, -split_[lato_]);
    ScriviImporto(r, colonnaIva, -split_[lato_]);
  }
  if (registro_.SoloLiquidazione) {
    const int ultima = static_cast<int>(registro_.Righe.size()) - 1;
    // When no total was written, primaLato_ is 0 and prima lies one past ultima, so the sums are
    // 0. Otherwise both starts point at the heading row.
    const int prima = std::max(inizioTotali, primaLato_);
    const QString imponibile = SommaColonna(c_.Imponibile, prima, ultima);
    const QString imposta = SommaColonna(c_.Imposta, prima, ultima);
    // The reference is used up before the next NuovaRiga call, which could invalidate it. Direct
    // indexing works because the columns used here exist in the settlement layout.
    QStringList& separatrice = NuovaRiga();
    separatrice[c_.Descrizione] = QStringLiteral("--- TOTALI ---");
    for (int k : {c_.CodIva, c_.Imponibile, c_.Imposta, colonnaIva})
      separatrice[k] = QStringLiteral("---");
    NuovaRiga();
    const int r = static_cast<int>(registro_.Righe.size()) - 1;
    Scrivi(r, c_.Imponibile, imponibile);
    Scrivi(r, c_.Imposta, imposta);
  }
  // A side without rows keeps 0 in its first and last row fields.
  if (primaLato_ > 0) {
    const int ultima = static_cast<int>(registro_.Righe.size()) - 1;
    (lato_ == 0 ? registro_.PrimaVendite : registro_.PrimaAcquisti) = primaLato_;
    (lato_ == 0 ? registro_.UltimaVendite : registro_.UltimaAcquisti) = ultima;
  }
  // A heading still pending here belongs to an empty side; left in place, it would come out above
  // the next row written, such as the settlement's title.
  intestazioneLato_.clear();
}

// A negative colonnaLato makes a text-only row and importo is ignored. Otherwise the amount goes
// both under the tax and under the debit or credit column.
void CompilatoreRegistroIva::RigaLiquidazione(const QString& etichetta, double importo,
                                              int colonnaLato) {
  NuovaRiga();
  const int r = static_cast<int>(registro_.Righe.size()) - 1;
  Scrivi(r, c_.Descrizione, etichetta);
  if (colonnaLato < 0) return;
  ScriviImporto(r, c_.Imposta, importo);
  ScriviImporto(r, colonnaLato, importo);
}

// Needs both sides closed. With sales tax 1000, purchase tax 700 and a previous credit of 100, the
// debit is 200; a surcharge of 1 percent adds 2 and the amount to pay is 202. A previous credit of
// -50 is an earlier debit and raises the difference of 300 to 350.
void CompilatoreRegistroIva::ScriviLiquidazione() {
  if (registro_.Righe.size() - 1 > 3)
    for (int k = 0; k < 3; ++k) registro_.Righe.emplace_back(c_.Numero);
  RigaLiquidazione(
      QStringLiteral("Prospetto liquidazione IVA") + TestoPeriodoRegistro(p_.Periodo, p_.Anno), 0,
      -1);
  registro_.Righe.emplace_back(c_.Numero);
  double iva[2] = {0, 0};
  for (const VoceAliquota& v : aliquote_.Voci())
    for (int lato : {0, 1}) iva[lato] += v.imposta[lato];
  const double vs = iva[0] - split_[0];
  const double va = iva[1] - split_[1];
  double credito = 0;
  // An empty text simply counts as 0; a text that does not convert also counts as 0 but sets
  // NumeroErrato for the caller.
  if (!p_.Credito.trimmed().isEmpty() && !ConvertiNumero(p_.Credito, credito, CodImporti)) {
    credito = 0;
    registro_.NumeroErrato = true;
  }
  double d = vs - va;
  RigaLiquidazione(QStringLiteral("Totale IVA Vendite"), vs, c_.Debito);
  RigaLiquidazione(QStringLiteral("Totale IVA Acquisti"), va, c_.Credito);
  if (credito > 0)
    RigaLiquidazione(QStringLiteral("Credito IVA precedente"), credito, c_.Credito);
  else if (credito < 0)
    RigaLiquidazione(QStringLiteral("Dedito IVA precedente"), -credito, c_.Debito);
  d -= credito;
  registro_.Righe.emplace_back(c_.Numero);
  // The tolerance absorbs the residue of double arithmetic, which could turn a balanced settlement
  // into a tiny debit or credit.
  if (std::abs(d) <= 0.0000009) {
    RigaLiquidazione(QStringLiteral("Nessun versamento IVA da effettuare"), 0, -1);
  } else if (d > 0) {
    RigaLiquidazione(QStringLiteral("Totale IVA a Debito"), d, c_.Debito);
    // A debit of exactly 25.82 is payable; the small margin keeps it so when the subtraction lands
    // just below. A carried debit returns before the surcharge text is read, so no surcharge is
    // applied.
    if (std::abs(d) < VersamentoMinimo - 0.0000009) {
      RigaLiquidazione(QStringLiteral("Versamento IVA da effettuare nella prossima liquidazione"),
                       0, -1);
      return;
    }
    double perc = 0;
    if (!p_.Maggiorazione.trimmed().isEmpty() &&
        !ConvertiNumero(p_.Maggiorazione, perc, CodPercentuale)) {
      perc = 0;
      registro_.NumeroErrato = true;
    }
    if (perc > 0) {
      // The surcharge is computed on the debit left after the previous credit, not on the sales
      // tax.
      const double maggiorazione = d * perc / 100.0;
      RigaLiquidazione(QStringLiteral("Maggiorazione (") +
                           FormattaNumero(CodPercentuale, false, perc) + QStringLiteral("%)"),
                       maggiorazione, c_.Debito);
      RigaLiquidazione(QStringLiteral("Imposta da versare"), d + maggiorazione, c_.Debito);
    }
  } else {
    RigaLiquidazione(QStringLiteral("Totale IVA a Credito"), -d, c_.Credito);
  }
}

// Moves the table out, so the compiler must not be used afterwards. The last written row is noted
// before the padding, which lets readers tell content from the empty rows behind it.
RegistroIva CompilatoreRegistroIva::Risultato() && {
  registro_.UltimaRiga = static_cast<int>(registro_.Righe.size()) - 1;
  // The table keeps its starting size (5 rows a document + 13) when that is larger.
  while (registro_.Righe.size() < minimoRighe_) registro_.Righe.emplace_back(c_.Numero);
  return std::move(registro_);
}

// --- The calculation on the store.

namespace {

// Series 0 is shown as A, 1 as B. Any type other than 1 is named as purchases.
QString NomeLibro(int tipo, int anno, int serie) {
  return (tipo == 1 ? QStringLiteral("Fatture di vendita")
                    : QStringLiteral("Fatture di acquisto")) +
         QStringLiteral(", bollettario ") + QChar(u'A' + serie) + QStringLiteral(", anno ") +
         QString::number(anno);
}

// One side: the listed documents of each series, each book read under its shared lock.
void CompilaLato(CompilatoreRegistroIva& compilatore, const ElemElencoDoc* lista, int tipo,
                 const QString& lettere, int anno, bool piuSerie) {
  compilatore.IniziaLato(tipo == 1);
  // Holds pointers into the caller's list, which has to stay alive until this function ends.
  // Grouping lets each book be locked and opened once.
  std::map<int, std::vector<const ElemElencoDoc*>> perSerie;
  for (const ElemElencoDoc* e = lista; e != nullptr; e = e->Succ)
    if (e->Anno == anno) perSerie[e->Bollettario].push_back(e);
  // The order of the letters sets the order of the series in the register. Only A to L, series 0
  // to 11, are accepted.
  for (const QChar lettera : lettere) {
    const int serie = lettera.unicode() - u'A';
    if (serie < 0 || serie > 11) continue;
    compilatore.ImpostaSuffisso(piuSerie ? QStringLiteral("/") + lettera : QString());
    const auto voci = perSerie.find(serie);
    const QString nomeTst = NomeFileDoc(tipo, anno, serie, QStringLiteral("TST"), false);
    // A series with neither listed documents nor a headers file is passed over without a notice.
    // If the file exists the book is still opened, so one that is locked or unreadable gets named
    // even when nothing was listed for it.
    if (voci == perSerie.end() && !platform::EsisteFile(nomeTst)) continue;
    QStringList avvisi;
    LeggiLibroRegistro(
        tipo, anno, serie, NomeLibro(tipo, anno, serie),
        [&](platform::FileDati& file, const QString& nomeStr) {
          if (voci == perSerie.end()) return true;
          const qint64 record = NumeroRecord(file, DimRecTestataDoc);
          int danneggiate = 0;
          for (const ElemElencoDoc* e : voci->second) {
            // A position outside the file's current records cannot be read and is dropped without
            // counting as damaged.
            if (e->RecTestata < 0 || e->RecTestata >= record) continue;
            FileRec_TestFatt2v testata;
            if (!LeggiTestataDoc(file, e->RecTestata, nomeStr, testata)) {
              // Damaged headers are counted and reported in one notice per book, and the rest of
              // the book is still used.
              ++danneggiate;
              continue;
            }
            const Rec_TestFatt2v& t = testata.REC;
            // A header of state 'A' is a cancelled document.
            if (testata.Stato2 == 'A' || !compilatore.NelPeriodo(t) || !AccessoDocumento(t))
              continue;
            compilatore.AggiungiDocumento(t);
          }
          if (danneggiate > 0)
            avvisi << QStringLiteral("%1 testate non leggibili: ").arg(danneggiate) +
                          NomeLibro(tipo, anno, serie);
          return true;
        },
        avvisi);
    for (const QString& avviso : avvisi) compilatore.Avvisa(avviso);
  }
  // Closed once after all the series, so the totals are those of the whole side and not of one
  // book.
  compilatore.ChiudiLato();
}

}  // namespace

// The settlement needs the tax of both sides, so asking for it brings in sales and purchases even
// when only one register was chosen.
RegistroIva CompilaRegistriIva(const ParametriRegistriIva& p) {
  const bool vendite = p.Vendite || p.Liquidazione;
  const bool acquisti = p.Acquisti || p.Liquidazione;
  // Several series on one side put the letter suffix on both sides' protocol numbers.
  const bool piuSerie = p.SerieVendite.size() > 1 || p.SerieAcquisti.size() > 1;
  ElemElencoDoc* listaVendite = nullptr;
  ElemElencoDoc* listaAcquisti = nullptr;
  // Each side's documents of the year, listed by its type: nothing current changes.
  const auto raccogli = [&p](ElemElencoDoc*& lista, int tipo, const QString& lettere) {
    // A side without series letters keeps a null list and contributes no documents.
    if (lettere.isEmpty()) return;
    CaricaElencoDocumenti(tipo, lista, 0, 99999999, lettere, true, false, 0, p.Anno, p.Anno, 0, 0,
                          0, 0, 0, 0, 0, 0, 99999999);
  };
  if (vendite) raccogli(listaVendite, 1, p.SerieVendite);
  if (acquisti) raccogli(listaAcquisti, 5, p.SerieAcquisti);
  // Counted before the compiler is built, because the table's minimum size depends on it.
  const int documenti = ContaElemElenco(listaVendite) + ContaElemElenco(listaAcquisti);
  CompilatoreRegistroIva compilatore(p, documenti);
  if (vendite) CompilaLato(compilatore, listaVendite, 1, p.SerieVendite, p.Anno, piuSerie);
  if (acquisti) CompilaLato(compilatore, listaAcquisti, 5, p.SerieAcquisti, p.Anno, piuSerie);
  if (p.Liquidazione) compilatore.ScriviLiquidazione();
  // Freed only now, since CompilaLato works on pointers into these lists.
  LiberaLista(listaVendite);
  LiberaLista(listaAcquisti);
  return std::move(compilatore).Risultato();
}

}  // namespace qo
