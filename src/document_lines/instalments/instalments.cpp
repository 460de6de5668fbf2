#include "document_lines/instalments/instalments.h"

#include "document_header/current_document.h"
#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/windows/messages/messages.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "receivables/due_date_files.h"
#include "registry/archive/archive_context.h"

#include <algorithm>
#include <cmath>

namespace qo {

double TotaleDaPagareScadenze = 0.0;

void AzzeraStatoScadenzeDocumento() {
  TotaleDaPagareScadenze = 0.0;
}

namespace {

// Rows the grid holds at least once a list was loaded.
constexpr int RigheMinimeScadenze = 37;

QString ImportoScadenza(double valore) {
  return FormattaNumero(CodFormatoScadenze, false, valore);
}

double Centesimi(double valore) {
  return std::round(valore * 100.0) / 100.0;
}

}  // namespace

// --- The page's rules.

int CodicePagamentoScadenze(const QString& testo, bool& vuoto) {
  const QString codice = testo.trimmed();
  vuoto = codice.isEmpty();
  if (vuoto) return 0;
  bool ok = false;
  const int numero = codice.toInt(&ok);
  return ok ? numero : 400;
}

bool ScadenzeDaCalcolare(const PaginaScadenze& p, bool forza) {
  return forza || (p.automatico && !p.bloccate);
}

int RipartizioneIvaScadenze(const PaginaScadenze& p) {
  return p.ivaRateVisibile ? std::max(0, p.ivaRate) : 0;
}

bool IvaPrimaRataVisibile(const QString& codicePagamento, bool splitPayment) {
  const QString codice = codicePagamento.trimmed();
  return !codice.isEmpty() && !splitPayment && codice.back().isDigit() &&
         codice.back().digitValue() > 1;
}

VistaScadenzario VistaScadenzarioDocumento(bool vendita, int codice) {
  VistaScadenzario v;
  // The book is chosen on purchase documents only, starting from the type's collection code.
  v.visibile = !vendita;
  if (!v.visibile) return v;
  v.codice = codice == 0 ? CodiceIncassoPredefinito(false) : codice;
  v.descrizione = DescrizioneScadenzario(v.codice);
  return v;
}

// --- List-text routines.

QString CampoSuccessivoScadenze(QString& lista) {
  return CampoSuccessivo(lista);
}

void AggiungiCampoScadenze(QString& lista, const QString& campo) {
  lista += FormattaCampo(campo);
}

void AggiungiInteroScadenze(QString& lista, int valore) {
  lista += FormattaCampo(valore == 0 ? QString() : QString::number(valore));
}

QString PrimaParolaScadenze(QString& date) {
  date = date.trimmed();
  const qsizetype spazio = date.indexOf(u' ');
  QString parola = spazio < 0 ? date : date.left(spazio);
  date = spazio < 0 ? QString() : date.mid(spazio + 1);
  return parola;
}

// --- The computation.

std::vector<RataDocumento> CalcolaRateDocumento(int giorno, int mese, int anno, int codice,
                                                double totale, double iva, int ripartizione) {
  std::vector<RataDocumento> rate;
  int s = ripartizione;
  const double diviso = s > 0 ? totale - iva : totale;
  QString date;
  QString testoRata;
  int n = 0;
  CalcolaScadenze(giorno, mese, anno, codice, diviso, false, date, testoRata, n);
  if (n <= 0) return rate;
  double rata = testoRata.trimmed().isEmpty() ? 0.0 : ConvertiReale(testoRata, CodFormatoImporti);
  if (s == 2 && n <= 1) s = 1;
  if (s == 2) rata = ArrotondaPerCodice(CodFormatoScadenze, false, rata * n / (n - 1));
  for (int r = 1; r <= n; ++r) {
    RataDocumento voce;
    voce.data = PrimaParolaScadenze(date);
    if (voce.data.isEmpty()) break;
    double importo;
    if (s == 1 && r == 1)
      importo = rata + iva;
    else if (s == 2 && r == 1)
      importo = iva;
    else if (r < n)
      importo = rata;
    else if (s == 1)
      importo = totale - (r - 1) * rata - iva;
    else if (s == 2)
      importo = totale - (r - 2) * rata - iva;
    else
      importo = totale - (r - 1) * rata;
    voce.importo = Centesimi(importo);
    rate.push_back(voce);
  }
  return rate;
}

bool CalcolaScadenzeDocumento(bool scriviDate, bool forza) {
  if (FormMfat3 == nullptr) return false;
  TFormMfat3& f = *FormMfat3;
  const PaginaScadenze p = f.LeggiPaginaScadenze();
  if (!ScadenzeDaCalcolare(p, forza)) return false;
  bool vuoto = false;
  const int codice = CodicePagamentoScadenze(p.codicePagamento, vuoto);
  if (codice == 400) return false;
  const int s = RipartizioneIvaScadenze(p);
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const std::vector<RataDocumento> rate = CalcolaRateDocumento(
      t.DGG, t.DMM, t.DAA, codice, TotaleDaPagareScadenze, TotaliEditor.iva, s);
  platform::Griglia& g = *f.JvSg_scad;
  // Every instalment gets its row: the grid grows rather than lose one.
  if (g.rowCount() < static_cast<int>(rate.size()) + 1)
    g.setRowCount(static_cast<int>(rate.size()) + 1);
  for (int r = 1; r < g.rowCount(); ++r) {
    g.ImpostaCella(0, r, QString::number(r));
    if (r <= static_cast<int>(rate.size())) {
      const RataDocumento& voce = rate[static_cast<std::size_t>(r - 1)];
      if (scriviDate) g.ImpostaCella(2, r, voce.data);
      g.ImpostaCella(1, r, NomeGiornoTesto(g.Cella(2, r)));
      g.ImpostaCella(3, r, ImportoScadenza(voce.importo));
    } else {
      for (int c = 1; c <= 3; ++c) g.ImpostaCella(c, r, QString());
    }
  }
  return true;
}

void ImpostaTotaleScadenze(double importo) {
  if (std::fabs(importo - TotaleDaPagareScadenze) > 9e-7) {
    TotaleDaPagareScadenze = importo;
    CalcolaScadenzeDocumento(false, false);
  } else {
    TotaleDaPagareScadenze = importo;
  }
}

bool RicalcoloScadenzeBloccato() {
  if (FormMfat3 == nullptr) return true;
  const PaginaScadenze p = FormMfat3->LeggiPaginaScadenze();
  return p.bloccate || p.manuale;
}

// --- The list text.

QString TestoTabellaScadenze() {
  if (FormMfat3 == nullptr) return QString();
  const platform::Griglia& g = *FormMfat3->JvSg_scad;
  QString corpo;
  int n = 0;
  for (int r = 1; r < g.rowCount(); ++r) {
    if (g.Cella(2, r).trimmed().isEmpty()) continue;
    ++n;
    for (int c = 2; c < g.columnCount(); ++c) AggiungiCampoScadenze(corpo, g.Cella(c, r));
  }
  if (n == 0) return QString();
  QString testo;
  AggiungiInteroScadenze(testo, n);
  return testo + corpo;
}

bool LeggiTestoScadenze(const QString& testo, std::vector<RataDocumento>& rate, QString& errore) {
  rate.clear();
  errore.clear();
  QString lista = testo;
  const QString primo = CampoSuccessivoScadenze(lista).trimmed();
  if (primo.isEmpty() && lista.trimmed().isEmpty()) return true;
  bool ok = false;
  const int n = primo.toInt(&ok);
  if (!ok || n < 0) {
    errore = primo;
    return false;
  }
  for (int i = 0; i < n; ++i) {
    if (lista.isEmpty()) {
      errore = QStringLiteral("rata ") + QString::number(i + 1) + QStringLiteral(" mancante");
      return false;
    }
    RataDocumento voce;
    voce.data = CampoSuccessivoScadenze(lista).trimmed();
    const QString importo = CampoSuccessivoScadenze(lista);
    bool sbagliato = false;
    voce.importo = importo.trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(importo, CodFormatoScadenze, sbagliato);
    if (!DataValidaTest(voce.data) || sbagliato) {
      errore = voce.data + QLatin1Char(' ') + importo;
      return false;
    }
    rate.push_back(voce);
  }
  return true;
}

bool CaricaTabellaScadenze(const QString& testo) {
  if (FormMfat3 == nullptr) return false;
  std::vector<RataDocumento> rate;
  QString errore;
  if (!LeggiTestoScadenze(testo, rate, errore)) {
    MostraErrore(QStringLiteral("Dati numerici errati nella lettura della tabella scadenze (") +
                 errore + QLatin1Char(')'));
    return false;
  }
  platform::Griglia& g = *FormMfat3->JvSg_scad;
  const int n = static_cast<int>(rate.size());
  g.setRowCount(std::max(n + 1, RigheMinimeScadenze));
  for (int r = 1; r < g.rowCount(); ++r) {
    g.ImpostaCella(0, r, QString::number(r));
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
  }
  // The amounts are shown as stored, in the due-date amount format.
  QString lista = testo;
  CampoSuccessivoScadenze(lista);
  for (int r = 1; r <= n; ++r) {
    for (int c = 2; c < g.columnCount(); ++c) g.ImpostaCella(c, r, CampoSuccessivoScadenze(lista));
    g.ImpostaCella(1, r, NomeGiornoTesto(g.Cella(2, r)));
  }
  g.setCurrentCell(1, g.currentColumn() < 0 ? 2 : g.currentColumn());
  return true;
}

bool CaricaTabellaScadenze() {
  return CaricaTabellaScadenze(TestataDocAttiva.REC.sScadDoc);
}

bool ControllaTotaleScadenze() {
  if (FormMfat3 == nullptr) return true;
  const platform::Griglia& g = *FormMfat3->JvSg_scad;
  double somma = 0.0;
  bool date = false;
  for (int r = 1; r < g.rowCount(); ++r) {
    if (g.Cella(2, r).trimmed().isEmpty()) continue;
    date = true;
    bool errore = false;
    somma += ConvertiRealeFlag(g.Cella(3, r), CodFormatoScadenze, errore);
  }
  if (!date) return true;
  if (std::fabs(Centesimi(somma) - Centesimi(TotaleDaPagareScadenze)) < 0.005) return true;
  Avvisa(QStringLiteral("Il totale delle rate (") + ImportoScadenza(Centesimi(somma)) +
               QStringLiteral(") non corrisponde al totale da pagare del documento (") +
               ImportoScadenza(Centesimi(TotaleDaPagareScadenze)) + QStringLiteral(")"));
  return false;
}

// --- Page commands.

void SpostaScadenzeAnnoSuccessivo() {
  if (FormMfat3 == nullptr) return;
  platform::Griglia& g = *FormMfat3->JvSg_scad;
  for (int r = 1; r < g.rowCount(); ++r) {
    int giorno = 0, mese = 0, anno = 0;
    if (!LeggiData(g.Cella(2, r).trimmed(), giorno, mese, anno)) continue;
    ++anno;
    // 29 February of a leap year falls on the 28th when the next year has none.
    giorno = std::min(giorno, GiorniDelMese(mese, anno));
    g.ImpostaCella(2, r, FormattaData(giorno, mese, anno));
    g.ImpostaCella(1, r, NomeGiornoTesto(g.Cella(2, r)));
  }
  SegnaDettaglioModificato(true);
}

void MostraIvaPrimaRata() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  f.MostraIvaRate(IvaPrimaRataVisibile(f.LeggiPaginaScadenze().codicePagamento,
                                       TestataDocAttiva.REC.SplitPaymentOk));
}

void MostraDescrizioneCodiceScadenze() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = *FormMfat3;
  f.ApplicaScadenzario(
      VistaScadenzarioDocumento(DocDiVendita(), f.LeggiPaginaScadenze().scadenzario));
}

void LarghezzeScadenze() {
  if (FormMfat3 == nullptr) return;
  platform::Griglia& g = *FormMfat3->JvSg_scad;
  const int larghezza = g.viewport()->width();
  const int a = static_cast<int>(larghezza * 0.15);
  const int b = static_cast<int>(larghezza * 0.15);
  const int c = static_cast<int>(larghezza * 0.33);
  g.ImpostaLarghezzaColonna(0, a);
  g.ImpostaLarghezzaColonna(1, b);
  g.ImpostaLarghezzaColonna(2, c);
  g.ImpostaLarghezzaColonna(3, std::max(1, larghezza - a - b - c));
}

QString TestoOrdineAllegato() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // No type setting names an answer for the order reference: its field stays empty.
  QString testo = FormattaCampo(QString());
  testo += FormattaCampo(QStringLiteral("Come da Ordine allegato N. ") +
                         QString::number(NumDocAttivo) + QStringLiteral(" del ") +
                         FormattaData(t.DGG, t.DMM, t.DAA));
  return testo;
}

void ApriContrattoDocumento(int modo) {
  if (FormMfat3 == nullptr) return;
  const platform::Griglia& g = *FormMfat3->JvSg;
  int ultima = 0;
  for (int r = 1; r < g.rowCount(); ++r)
    if (!g.Cella(ColQuantita(), r).trimmed().isEmpty()) ultima = r;
  QString righe;
  for (int r = 1; r <= ultima; ++r) {
    righe += FormattaCampo(g.Cella(ColDescrizione(), r));
    righe += FormattaCampo(g.Cella(ColQuantita(), r));
    righe += FormattaCampo(g.Cella(ColImporto(), r));
    righe += FormattaCampo(g.Cella(ColIva(), r));
  }
  RecArchivio* controparte = DocDiVendita() ? ArchivioClienti : ArchivioFornitori;
  ELEM* corrente = controparte == nullptr ? nullptr : controparte->PElemtr;
  ApriContratto(modo, righe, TestoTabellaScadenze(), TestoOrdineAllegato(), corrente,
                NumDocAttivo, AnnoDocAttivo);
  if (controparte != nullptr) controparte->PElemtr = corrente;
}

}  // namespace qo
