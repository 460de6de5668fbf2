#include "analysis/analysis_windows.h"
#include "analysis/charts/analysis_output.h"
#include "analysis/charts/chart_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/documents/documents_window_parts.h"
#include "analysis/documents/documents_windows.h"
#include "documents/store/document_access.h"
#include "documents/store/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;
using namespace analisi_doc;

namespace {

QSpinBox* Spin(QWidget* genitore, const char* nome, int minimo, int massimo, int valore) {
  auto* s = CreaControllo<QSpinBox>(genitore, nome);
  s->setRange(minimo, massimo);
  s->setValue(valore);
  return s;
}

QDate Oggi() {
  const QDate lavoro(AnnoLavoro, MeseLavoro, GiornoLavoro);
  return lavoro.isValid() ? lavoro : QDate::currentDate();
}

}  // namespace

TFormvStatisFatt::TFormvStatisFatt(int tipoDocumento, QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormvStatisFatt"));
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi Documenti Emessi"));
  resize(1200, 760);

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // --- "Dati".
  auto* dati = new QWidget;
  dati->setObjectName(QStringLiteral("TabDati"));
  ComboTipi = CreaControllo<QComboBox>(dati, "ComboTipi");
  ComboTipi->addItems(NomiTipiDocumento());
  ComboTipi->setCurrentIndex(std::clamp(tipoDocumento, 1, 7) - 1);
  GroupBollettari = CreaControllo<QGroupBox>(dati, "GroupBollettari",
                                             QStringLiteral(" Bollettari da analizzare "));
  ListaBollettari = CreaControllo<QListWidget>(GroupBollettari, "ListaBollettari");
  ListaBollettari->setMaximumHeight(90);
  platform::LayoutFinestra(GroupBollettari, {ListaBollettari});
  const QDate oggi = Oggi();
  SpinAnno = Spin(dati, "SpinAnno", 1900, 2999,
                  AnnoAnalisiDocumenti > 0 ? AnnoAnalisiDocumenti : oggi.year());
  DataDa = CreaControllo<QDateEdit>(dati, "DataDa");
  DataA = CreaControllo<QDateEdit>(dati, "DataA");
  DataDa->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DataA->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DataDa->setDate(DataDaAnalisiDocumenti.isValid() ? DataDaAnalisiDocumenti
                                                   : QDate(SpinAnno->value(), 1, 1));
  DataA->setDate(DataAAnalisiDocumenti.isValid() ? DataAAnalisiDocumenti
                                                 : QDate(SpinAnno->value(), 12, 31));
  CheckPeriodoAnnuo = CreaControllo<QCheckBox>(
      dati, "CheckPeriodoAnnuo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinGgDa = Spin(dati, "SpinGgDa", 1, 31, 1);
  SpinMmDa = Spin(dati, "SpinMmDa", 1, 12, 1);
  SpinGgA = Spin(dati, "SpinGgA", 1, 31, oggi.day());
  SpinMmA = Spin(dati, "SpinMmA", 1, 12, oggi.month());
  ComboFonte = CreaControllo<QComboBox>(dati, "ComboFonte");
  ComboFonte->addItems({QStringLiteral("Dettaglio documento"), QStringLiteral("Totale documento"),
                        QStringLiteral("N. di doc. emessi")});
  ComboFonte->setCurrentIndex(1);
  ComboCalcolo = CreaControllo<QComboBox>(dati, "ComboCalcolo");
  ComboRaggruppamento = CreaControllo<QComboBox>(dati, "ComboRaggruppamento");
  CheckLire = CreaControllo<QCheckBox>(dati, "CheckLire",
                                       QStringLiteral("Convertire da Lire a Euro se magg. di"));
  CheckLire->setVisible(false);
  CheckDividi = CreaControllo<QCheckBox>(dati, "CheckDividi",
                                         QStringLiteral("Dividere gli importi per il valore"));
  CheckDividi->setChecked(StatisticheDividiOk);
  EditNumero = CreaControllo<QLineEdit>(dati, "EditNumero");
  if (StatisticheDivisore != 0) EditNumero->setText(FormattaNumero(17, true, StatisticheDivisore));
  CheckTogliVuote =
      CreaControllo<QCheckBox>(dati, "CheckTogliVuote", QStringLiteral("Togli le righe vuote"));
  CheckTogliVuote->setChecked(true);
  CheckSomma =
      CreaControllo<QCheckBox>(dati, "CheckSomma", QStringLiteral("Somma ai dati precedenti"));
  CheckAnno4 = CreaControllo<QCheckBox>(dati, "CheckAnno4", QStringLiteral("Anno a 4 cifre"));
  CheckAnno4->setChecked(true);
  CheckCodice =
      CreaControllo<QCheckBox>(dati, "CheckCodice", QStringLiteral("Visualizza anche il codice"));
  CheckCreaTitolo = CreaControllo<QCheckBox>(dati, "CheckCreaTitolo", QStringLiteral("crea titolo"));
  CheckCreaTitolo->setChecked(true);
  CheckCreaTitolo->setToolTip(QStringLiteral("Crea il titolo in modo automatico"));
  EditTitolo = CreaControllo<QLineEdit>(dati, "EditTitolo");

  auto* etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  platform::LayoutFinestra(
      dati,
      {LayoutRiga({LayoutColonna({etichetta(dati, "LabelTipi", QStringLiteral("Documenti da analizzare:")),
                                  ComboTipi, GroupBollettari, platform::Elastico{}}),
                   LayoutColonna({LayoutRiga({etichetta(dati, "LabelAnno", QStringLiteral("Anno")), SpinAnno,
                                              etichetta(dati, "LabelDal", QStringLiteral("dal")), DataDa,
                                              etichetta(dati, "LabelAl", QStringLiteral("al")), DataA,
                                              platform::Elastico{}}),
                                  LayoutRiga({CheckPeriodoAnnuo, SpinGgDa, SpinMmDa,
                                              etichetta(dati, "LabelPeriodoAl", QStringLiteral("al")),
                                              SpinGgA, SpinMmA, platform::Elastico{}}),
                                  LayoutRiga({etichetta(dati, "LabelFonte", QStringLiteral(" Utilizzare il ...")),
                                              ComboFonte,
                                              etichetta(dati, "LabelCalcolo", QStringLiteral(" calcolando ... ")),
                                              ComboCalcolo, platform::Elastico{}}),
                                  LayoutRiga({etichetta(dati, "LabelRaggruppamento",
                                                        QStringLiteral("Risultati raggruppati per:")),
                                              ComboRaggruppamento, platform::Elastico{}}),
                                  LayoutRiga({CheckLire, CheckDividi, EditNumero, platform::Elastico{}}),
                                  LayoutRiga({CheckTogliVuote, CheckSomma, CheckAnno4, CheckCodice,
                                              platform::Elastico{}}),
                                  LayoutRiga({CheckCreaTitolo, EditTitolo})})})});
  PageControl1->addTab(dati, QStringLiteral("Dati"));

  // --- "Filtri".
  auto* filtri = new QWidget;
  filtri->setObjectName(QStringLiteral("TabFiltri"));
  QWidget* testi =
      CreaFiltriTesto(filtri, Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  QWidget* condizioni = CreaCondizioniTestata(filtri, Condizione1, Condizione2);
  platform::LayoutFinestra(filtri, {LayoutRiga({testi, condizioni})});
  PageControl1->addTab(filtri, QStringLiteral("Filtri"));

  // --- Counterparts and products: the customers choice and the multi-category list.
  auto* clienti = new QWidget;
  clienti->setObjectName(QStringLiteral("TabClienti"));
  ComboClienti = CreaControllo<QComboBox>(clienti, "ComboClienti");
  ComboClienti->addItems({QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  ComboClienti->setCurrentIndex(2);
  ListaMultiCategorie = CreaControllo<QListWidget>(clienti, "ListaMultiCategorie");
  for (const int tipo : {0, 1, 2, 6, 3, 4, 5}) {
    auto* voce = new QListWidgetItem(NomeTipoCategoria(tipo), ListaMultiCategorie);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
  CheckModifica = CreaControllo<QCheckBox>(clienti, "CheckModifica", QStringLiteral("Modifica"));
  CheckModifica->setToolTip(QStringLiteral(
      "Consente la modifica dei filtri sulle categorie dei prodotti; di conseguenza "
      "nell’elaborazione analizzerà il dettaglio dei documenti"));
  platform::LayoutFinestra(
      clienti, {LayoutRiga({etichetta(clienti, "LabelClienti", QStringLiteral(" Clienti ")), ComboClienti,
                            platform::Elastico{}}),
                etichetta(clienti, "LabelMulti", QStringLiteral("Multi-categorie da analizzare")),
                ListaMultiCategorie, CheckModifica});
  PageControl1->addTab(clienti, QStringLiteral("Clienti"));
  PageControl1->setMaximumHeight(300);

  // --- The grid and the output controls.
  JvSg = new platform::Griglia(this, "JvSg", 5, 21, 1, 0);
  ComboModoGrafico = CreaControllo<QComboBox>(this, "ComboModoGrafico");
  ComboModoGrafico->addItems({QStringLiteral("normale"), QStringLiteral("valori medi"),
                              QStringLiteral("cumulativo"), QStringLiteral("con media"),
                              QStringLiteral("media ...")});
  CheckDiff = CreaControllo<QCheckBox>(this, "CheckDiff", QStringLiteral("Diff."));
  CheckDiff->setToolTip(QStringLiteral("Effettua la differenza fra il valore e la media"));
  SpinMedia = Spin(this, "SpinMedia", 1, 100, 3);
  SpinMedia->setToolTip(QStringLiteral(
      "Indica il numero degli ultimi valori che deve considerare nel calcolo della media"));
  ComboOrdina = CreaControllo<QComboBox>(this, "ComboOrdina");
  ComboOrdina->addItems({QStringLiteral("descrizione"), QStringLiteral("valore"),
                         QStringLiteral("percentuale"), QStringLiteral("nessuno")});
  ComboOrdina->setCurrentIndex(3);
  CheckCrescente =
      CreaControllo<QCheckBox>(this, "CheckCrescente", QStringLiteral("ordinamento crescente"));
  CheckOrdinaSuccessive = CreaControllo<QCheckBox>(this, "CheckOrdinaSuccessive",
                                                   QStringLiteral("ordinare le successive analisi"));
  GroupEscludi = CreaControllo<QGroupBox>(this, "GroupEscludi", QString());
  RadioPerc = CreaControllo<QRadioButton>(GroupEscludi, "RadioPerc", QStringLiteral("%"));
  RadioImporti = CreaControllo<QRadioButton>(GroupEscludi, "RadioImporti", QStringLiteral("Importi"));
  RadioPerc->setChecked(true);
  CheckMax = CreaControllo<QCheckBox>(GroupEscludi, "CheckMax", QStringLiteral("max"));
  EditSoglia = CreaControllo<QLineEdit>(GroupEscludi, "EditSoglia");
  BtnEscludi = CreaControllo<QPushButton>(GroupEscludi, "BtnEscludi", QStringLiteral("Escludi"));
  CheckEscludiSuccessive = CreaControllo<QCheckBox>(
      GroupEscludi, "CheckEscludiSuccessive", QStringLiteral("anche nelle successive analisi"));
  platform::LayoutFinestra(GroupEscludi, {LayoutRiga({RadioPerc, RadioImporti, CheckMax, EditSoglia,
                                                      BtnEscludi, CheckEscludiSuccessive})});
  BtnElabora = CreaControllo<QPushButton>(this, "BtnElabora", QStringLiteral("Elabora"));
  BtnOrdina = CreaControllo<QPushButton>(this, "BtnOrdina", QStringLiteral("Ordina"));
  BtnOrdina->setToolTip(QStringLiteral("Ordina dati"));
  BtnChiudi = CreaControllo<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
  BtnChiudi->setToolTip(QStringLiteral("Chiude la finestra"));
  auto* btnStampa = CreaControllo<QPushButton>(this, "BtnStampa", QStringLiteral("Stampa"));
  btnStampa->setToolTip(QStringLiteral("Stampa dati analisi"));
  LabelMovimenti = CreaControllo<QLabel>(this, "LabelMovimenti", QStringLiteral("Movimenti"));
  LabelAnalizzati = CreaControllo<QLabel>(this, "LabelAnalizzati", QString());
  LabelModoGrafico = CreaControllo<QLabel>(this, "LabelModoGrafico", QString());

  const std::pair<const char*, QString> grafici[8] = {
      {"BtnGraficoBarre", QStringLiteral("Grafico a barre")},
      {"BtnGraficoCircolare", QStringLiteral("Grafico circolare")},
      {"BtnGraficoLineare", QStringLiteral("Grafico lineare")},
      {"BtnGraficoOrizzontale", QStringLiteral("Grafico Orizzontale")},
      {"BtnGraficoVolumetrico", QStringLiteral("Grafico volumetrico")},
      {"BtnGraficoPunti", QStringLiteral("Grafico a punti")},
      {"BtnGraficoMultiBarre", QStringLiteral("Grafico multiplo a barre")},
      {"BtnGraficoMultiLinee", QStringLiteral("Grafico multiplo lineare")}};
  auto* rigaGrafici = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    auto* b = CreaControllo<QPushButton>(this, grafici[i].first, grafici[i].second);
    connect(b, &QPushButton::clicked, this, [this, i] { Grafico(i); });
    rigaGrafici->addWidget(b);
  }
  platform::LayoutFinestra(
      this, {PageControl1,
             LayoutRiga({CreaControllo<QLabel>(this, "LabelGrafico", QStringLiteral("Grafico")),
                         ComboModoGrafico, SpinMedia, CheckDiff,
                         CreaControllo<QLabel>(this, "LabelOrdina", QStringLiteral("Ordinare per ...")),
                         ComboOrdina, CheckCrescente, CheckOrdinaSuccessive, platform::Elastico{}}),
             GroupEscludi, rigaGrafici, JvSg,
             LayoutRiga({LabelMovimenti, LabelAnalizzati, LabelModoGrafico, platform::Elastico{},
                         BtnElabora, BtnOrdina, btnStampa, BtnChiudi})});

  connect(ComboTipi, &QComboBox::currentIndexChanged, this, &TFormvStatisFatt::ComboTipiChange);
  connect(ComboFonte, &QComboBox::currentIndexChanged, this, &TFormvStatisFatt::ComboFonteChange);
  connect(CheckModifica, &QCheckBox::toggled, this, &TFormvStatisFatt::CheckModificaClick);
  connect(SpinAnno, &QSpinBox::valueChanged, this, &TFormvStatisFatt::SpinAnnoChange);
  connect(BtnElabora, &QPushButton::clicked, this, [this] { Elabora(); });
  connect(BtnOrdina, &QPushButton::clicked, this, &TFormvStatisFatt::OrdinaClick);
  connect(BtnEscludi, &QPushButton::clicked, this, &TFormvStatisFatt::EscludiClick);
  connect(btnStampa, &QPushButton::clicked, this, &TFormvStatisFatt::StampaClick);
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
  connect(RadioPerc, &QRadioButton::toggled, this, &TFormvStatisFatt::AggiornaEsclusioni);
  connect(CheckMax, &QCheckBox::toggled, this, &TFormvStatisFatt::AggiornaEsclusioni);
  connect(ComboOrdina, &QComboBox::currentIndexChanged, this, [this](int i) {
    CheckCrescente->setVisible(i != 3);
    CheckOrdinaSuccessive->setVisible(i != 3);
  });
  connect(ComboModoGrafico, &QComboBox::currentIndexChanged, this, [this](int i) {
    CheckDiff->setVisible(i == 1 || i == 3 || i == 4);
    SpinMedia->setVisible(i == 4);
    LabelModoGrafico->setText(TestoModoGrafico(static_cast<ModoGrafico>(i)));
  });
  // "Dividere ..." and "Convertire ..." share the number box: ticking one hides the other.
  auto disponi = [this] {
    CheckLire->setVisible(ComandiConversioneMonetaOk && !CheckDividi->isChecked());
    CheckDividi->setVisible(!CheckLire->isChecked());
    EditNumero->setVisible(CheckLire->isChecked() || CheckDividi->isChecked());
  };
  connect(CheckLire, &QCheckBox::toggled, this, disponi);
  connect(CheckDividi, &QCheckBox::toggled, this, disponi);
  connect(JvSg, &QTableView::doubleClicked, this,
          [this](const QModelIndex& indice) { JvSgDblClick(indice.row()); });
  connect(CheckPeriodoAnnuo, &QCheckBox::toggled, this, [this](bool on) {
    for (QSpinBox* s : {SpinGgDa, SpinMmDa, SpinGgA, SpinMmA}) s->setEnabled(on);
  });
  connect(CheckSomma, &QCheckBox::toggled, this, [this](bool on) {
    DataDa->setEnabled(!on);
    DataA->setEnabled(!on);
  });
  for (QSpinBox* s : {SpinGgDa, SpinMmDa, SpinGgA, SpinMmA}) s->setEnabled(false);
  CheckCrescente->setVisible(false);
  CheckOrdinaSuccessive->setVisible(false);
  CheckDiff->setVisible(false);
  SpinMedia->setVisible(false);
  disponi();
  RiempiRaggruppamenti();
  ComboFonteChange();
  ComboTipiChange();
  AggiornaEsclusioni();
  AggiornaContatori();
}

int TFormvStatisFatt::TipoDocumento() const {
  return ComboTipi->currentIndex() + 1;
}

void TFormvStatisFatt::RiempiRaggruppamenti() {
  const int scelto = ComboRaggruppamento->count() > 0 ? ComboRaggruppamento->currentIndex() : RaggrMeseDoc - 1;
  const bool vendita = DocDiVendita(TipoDocumento());
  ComboRaggruppamento->blockSignals(true);
  ComboRaggruppamento->clear();
  for (int k = 1; k <= NumRaggruppamentiDoc; ++k)
    ComboRaggruppamento->addItem(NomeRaggruppamentoDocumenti(k, vendita));
  ComboRaggruppamento->setCurrentIndex(scelto);
  ComboRaggruppamento->blockSignals(false);
}

void TFormvStatisFatt::ComboTipiChange() {
  const int tipo = TipoDocumento();
  const std::vector<int> serie = SerieScelte(*ListaBollettari, tipo);
  const int prima = serie.empty() ? -1 : serie.front();
  if (tipo == tipoRiferito_ && prima == tipoRiferito_) return;
  RiempiListaBollettari(*GroupBollettari, *ListaBollettari, tipo, QString());
  const bool vendita = DocDiVendita(tipo);
  const QString elemento = vendita ? NomeElementoClienti() : NomeElementoFornitori();
  Filtri[2].attivo->setToolTip(QStringLiteral("Filtro sul nome del ") + elemento);
  PageControl1->setTabText(2, vendita ? NomeElementiClienti() : NomeElementiFornitori());
  RiempiRaggruppamenti();
  RiempiCampiCondizioni(Condizione1, Condizione2, tipo, StatisticheFiltroTestata);
  tipoRiferito_ = tipo;
}

void TFormvStatisFatt::ComboFonteChange() {
  const int fonte = ComboFonte->currentIndex();
  const int scelto = std::max(ComboCalcolo->currentIndex(), 0);
  ComboCalcolo->clear();
  if (fonte == 0)
    ComboCalcolo->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale"),
                            QStringLiteral("la quantità"), QStringLiteral("il margine")});
  else
    ComboCalcolo->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale")});
  ComboCalcolo->setCurrentIndex(scelto % ComboCalcolo->count());
  ComboCalcolo->setEnabled(fonte < 2);
  // The article filters work on the rows only.
  for (int i : {0, 1}) {
    Filtri[static_cast<std::size_t>(i)].attivo->setVisible(fonte == 0);
    Filtri[static_cast<std::size_t>(i)].testo->setVisible(fonte == 0);
    if (fonte != 0) Filtri[static_cast<std::size_t>(i)].attivo->setChecked(false);
  }
  AggiornaContatori();
}

void TFormvStatisFatt::CheckModificaClick() {
  if (CheckModifica->isChecked()) {
    ComboFonte->setCurrentIndex(0);
    ComboFonte->setEnabled(false);
  } else {
    ComboFonte->setEnabled(true);
  }
}

void TFormvStatisFatt::SpinAnnoChange() {
  DataDa->setDate(QDate(SpinAnno->value(), 1, 1));
  DataA->setDate(QDate(SpinAnno->value(), 12, 31));
}

ParametriAnalisiDocumenti TFormvStatisFatt::LeggiParametri() const {
  ParametriAnalisiDocumenti p;
  ScansioneDoc& s = p.scansione;
  s.tipo = TipoDocumento();
  s.serie = SerieScelte(*ListaBollettari, s.tipo);
  const QDate da = DataDa->date(), a = DataA->date();
  s.giornoDa = da.day();
  s.meseDa = da.month();
  s.annoDa = da.year();
  s.giornoA = a.day();
  s.meseA = a.month();
  s.annoA = a.year();
  s.periodoAnnuo = CheckPeriodoAnnuo->isChecked();
  s.ggPeriodoDa = SpinGgDa->value();
  s.mmPeriodoDa = SpinMmDa->value();
  s.ggPeriodoA = SpinGgA->value();
  s.mmPeriodoA = SpinMmA->value();
  s.condizioni = LeggiCondizioni(Condizione1, Condizione2);
  p.fonte = static_cast<FonteAnalisi>(std::clamp(ComboFonte->currentIndex(), 0, 2));
  p.calcolo = static_cast<CalcoloAnalisi>(std::max(ComboCalcolo->currentIndex(), 0));
  p.raggruppamento = ComboRaggruppamento->currentIndex() + 1;
  const double numero = ConvertiReale(EditNumero->text(), 10);
  p.convertiLire = CheckLire->isChecked();
  p.sogliaLire = numero;
  p.dividi = CheckDividi->isChecked();
  p.divisore = numero;
  p.filtriTesto =
      LeggiFiltriTesto(Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  // SpaziPerSeparatori: the name filter's ":" and "-" are blanks.
  p.filtriTesto.nome.testo = SpaziPerSeparatori(p.filtriTesto.nome.testo);
  p.filtriCategorie.clienti = static_cast<SceltaClienti>(std::clamp(ComboClienti->currentIndex(), 0, 2));
  for (int i = 0; i < 7; ++i)
    p.multiCategorie[static_cast<std::size_t>(i)] =
        ListaMultiCategorie->item(i)->checkState() == Qt::Checked;
  p.visualizzaCodice = CheckCodice->isChecked();
  p.anno4Cifre = CheckAnno4->isChecked();
  p.togliVuote = CheckTogliVuote->isChecked();
  p.sommaPrecedenti = CheckSomma->isChecked();
  return p;
}

void TFormvStatisFatt::MemorizzaValori() {
  AnnoAnalisiDocumenti = SpinAnno->value();
  DataDaAnalisiDocumenti = DataDa->date();
  DataAAnalisiDocumenti = DataA->date();
  StatisticheDividiOk = CheckDividi->isChecked();
  StatisticheDivisore = ConvertiReale(EditNumero->text(), 10);
  MemorizzaCondizioni(Condizione1, Condizione2);
}

bool TFormvStatisFatt::Elabora() {
  const int tipo = TipoDocumento();
  if (!ControllaAccesso(ModuloAccessoDocumento(tipo), false, true)) return false;
  ParametriAnalisiDocumenti p = LeggiParametri();
  if (RaggruppamentoRichiedeRighe(p.raggruppamento, p.multiCategorie) &&
      p.fonte != FonteAnalisi::Dettaglio) {
    ComboFonte->setCurrentIndex(0);
    p.fonte = FonteAnalisi::Dettaglio;
  }
  Filtri[2].testo->setText(SpaziPerSeparatori(Filtri[2].testo->text()));
  const QDate da = DataDa->date(), a = DataA->date();
  switch (ControllaPeriodoAnalisi(da, a)) {
    case EsitoPeriodoAnalisi::Ok:
      break;
    default:
      return false;
  }
  AttesaInterrompibile attesa;
  const QString periodo = TestoPeriodoAnalisi(da, a);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi \"") +
                 NomeTipoDocumentoPlurale(tipo) + QStringLiteral("\" ") + periodo);
  MemorizzaValori();
  const QString misura = NomeMisuraDocumenti(FonteEffettiva(p), p.calcolo);
  if (CheckCreaTitolo->isChecked())
    EditTitolo->setText(
        (misura + u' ' + ComboRaggruppamento->currentText() + u' ' + periodo).trimmed());
  if (!LeggiListaDocumenti(p, stato_, attesa.Avanzamento())) {
    stato_.interrotto = true;
    return false;
  }
  attesa.Aggiorna(QStringLiteral("Calcolo Dati"));
  RaggruppaListaDocumenti(p, stato_);
  ultimaRiga_ = RiempiGrigliaDocumenti(JvSg->Modello(), stato_, p);
  if (CheckOrdinaSuccessive->isChecked() && ComboOrdina->currentIndex() != 3) OrdinaClick();
  if (CheckEscludiSuccessive->isChecked()) EscludiClick();
  AggiornaContatori();
  return true;
}

void TFormvStatisFatt::AggiornaContatori() {
  LabelMovimenti->setText(QStringLiteral("Movimenti ") + QString::number(stato_.movimenti));
  const bool vendita = DocDiVendita(TipoDocumento());
  LabelAnalizzati->setText(QStringLiteral("Analizzati: ") +
                           (vendita ? NomeElementiClienti() : NomeElementiFornitori()) +
                           u' ' + QString::number(stato_.clienti));
}

void TFormvStatisFatt::OrdinaClick() {
  const int scelta = ComboOrdina->currentIndex();
  const int colonna = scelta == 0 ? 0 : scelta == 1 ? 1 : scelta == 2 ? 2 : 4;
  const bool crescente = scelta == 3 || CheckCrescente->isChecked();
  OrdinaRigheAnalisi(JvSg->Modello(), ultimaRiga_, colonna, colonna != 0, crescente);
}

void TFormvStatisFatt::EscludiClick() {
  bool errore = false;
  QString testo = EditSoglia->text();
  testo.remove(u'%');
  double soglia = 0;
  if (!testo.trimmed().isEmpty()) {
    soglia = ConvertiReale(testo, 17);
    errore = !ConvertiNumeroCopia(testo, soglia, 17);
    if (errore) soglia = 0;
  }
  const bool letti = SegnaEsclusioniAnalisi(JvSg->Modello(), ultimaRiga_, soglia,
                                            RadioPerc->isChecked(), CheckMax->isChecked());
  if (errore || !letti)
    MostraErrore(QStringLiteral("Dati numerici errati (") + GroupEscludi->title().trimmed() + u')');
}

void TFormvStatisFatt::AggiornaEsclusioni() {
  const ParametriAnalisiDocumenti p = LeggiParametri();
  const DidascalieEsclusione d = DidascalieEsclusioneAnalisi(
      RadioPerc->isChecked(), CheckMax->isChecked(),
      RadioPerc->isChecked() ? QString() : NomeMisuraDocumenti(FonteEffettiva(p), p.calcolo));
  GroupEscludi->setTitle(d.gruppo);
  CheckEscludiSuccessive->setToolTip(d.suggerimentoSuccessive);
  BtnEscludi->setToolTip(d.suggerimentoEscludi);
}

void TFormvStatisFatt::Grafico(int tipo) {
  if (ultimaRiga_ < 1 || JvSg->Modello().Cella(0, 1).isEmpty()) Elabora();
  if (ultimaRiga_ < 1) return;
  const platform::ModelloGriglia& g = JvSg->Modello();
  const int k = stato_.raggruppamento;
  const bool etichette = !((k >= 4 && k <= 11) || k == 22);
  std::vector<RigaGrafico> righe;
  for (int r = 1; r <= ultimaRiga_; ++r) {
    if (g.Cella(3, r) != QStringLiteral("Si")) continue;
    QString etichetta = g.Cella(0, r);
    if (etichette && StatisticheNumeroElementi > 0)
      etichetta = etichetta.left(StatisticheNumeroElementi).trimmed();
    if (etichetta.isEmpty()) etichetta = QStringLiteral("*");
    righe.push_back({etichetta, g.Cella(1, r)});
  }
  OpzioniDatiGrafico opzioni;
  opzioni.modo = static_cast<ModoGrafico>(std::max(ComboModoGrafico->currentIndex(), 0));
  opzioni.ultimiValori = SpinMedia->value();
  opzioni.multiplo = tipo >= 6;
  opzioni.differenza = !opzioni.multiplo && CheckDiff->isVisible() && CheckDiff->isChecked();
  const int punti = ScriviDatiGraficoAnalisi(EditTitolo->text(), righe, opzioni);
  if (punti <= 0) return;
  const bool medi = opzioni.modo == ModoGrafico::ValoriMedi || opzioni.modo == ModoGrafico::MediaMobile;
  const int serie = medi ? static_cast<int>(righe.size()) : LunghezzaSerieDocumenti(k);
  switch (tipo) {
    case 0:
      MostraGraficoBarre();
      break;
    case 1:
      MostraGraficoCircolare();
      break;
    case 2:
      MostraGraficoLineare();
      break;
    case 3:
      MostraGraficoOrizzontale();
      break;
    case 4:
      MostraGraficoVolumetrico();
      break;
    case 5:
      MostraGraficoPunti();
      break;
    case 6:
      MostraGraficoMultiBarre(serie);
      break;
    default:
      MostraGraficoMultiLinee(serie);
      break;
  }
}

void TFormvStatisFatt::StampaClick() {
  if (ultimaRiga_ < 1) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  CopiaGrigliaAnteprima(*JvSg);
  StampaTesto(*JvSg, 0, 0, 4, 0, ultimaRiga_ + 1, 0, InsiemeColonne(), InsiemeColonne(),
              InsiemeColonne(), false, mascheraStampa_,
              titolo + QStringLiteral("Analisi ") + EditTitolo->text(),
              QStringLiteral("Clienti: ") + QString::number(stato_.clienti) +
                  QStringLiteral("  Movimenti: ") + QString::number(stato_.movimenti));
}

void TFormvStatisFatt::JvSgDblClick(int riga) {
  if (riga < 1 || riga > ultimaRiga_) return;
  InvertiGraficoRiga(JvSg->Modello(), riga);
}

void ApriAnalisiDocumenti(int tipoDocumento) {
  if (!ControllaAccesso(15, false, true)) return;
  TFormvStatisFatt finestra(tipoDocumento);
  platform::MostraModale(finestra);
  StatisticheDividiOk = finestra.CheckDividi->isChecked();
  AnnoAnalisiDocumenti = finestra.SpinAnno->value();
  DataDaAnalisiDocumenti = finestra.DataDa->date();
  DataAAnalisiDocumenti = finestra.DataA->date();
}

}  // namespace qo
