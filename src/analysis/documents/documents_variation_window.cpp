#include "analysis/analysis_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/documents/documents_window_parts.h"
#include "analysis/documents/documents_windows.h"
#include "documents/store/document_records.h"
#include "documents/store/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

QString SN(bool flag) {
  return flag ? QStringLiteral("S") : QStringLiteral("N");
}

}  // namespace

TFormvRpFatt::TFormvRpFatt(int tipoDocumento, QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormvRpFatt"));
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi Variazione del Fatturato"));
  resize(1200, 760);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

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
  const int anno = AnnoLavoro > 0 ? AnnoLavoro : QDate::currentDate().year();
  SpinAnnoDa = Spin(dati, "SpinAnnoDa", 1900, 2999, anno - 3);
  SpinAnnoA = Spin(dati, "SpinAnnoA", 1900, 2999, anno);
  CheckPeriodoAnnuo = CreaControllo<QCheckBox>(
      dati, "CheckPeriodoAnnuo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinGgDa = Spin(dati, "SpinGgDa", 1, 31, 1);
  SpinMmDa = Spin(dati, "SpinMmDa", 1, 12, 1);
  SpinGgA = Spin(dati, "SpinGgA", 1, 31, GiornoLavoro > 0 ? GiornoLavoro : 31);
  SpinMmA = Spin(dati, "SpinMmA", 1, 12, MeseLavoro > 0 ? MeseLavoro : 12);
  ComboRaggruppamento = CreaControllo<QComboBox>(dati, "ComboRaggruppamento");
  for (int g = 0; g < NumRaggruppamentiVariazione; ++g)
    ComboRaggruppamento->addItem(NomeRaggruppamentoVariazione(g));
  ComboMisura = CreaControllo<QComboBox>(dati, "ComboMisura");
  ComboMisura->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale"),
                         QStringLiteral("la quantità"), QStringLiteral("il margine lordo")});
  CheckCompetenza = CreaControllo<QCheckBox>(dati, "CheckCompetenza",
                                             QStringLiteral("Utilizzare la data di competenza"));
  CheckMedia =
      CreaControllo<QCheckBox>(dati, "CheckMedia", QStringLiteral("Calcola media anni precedenti"));
  CheckVariazioneAnno = CreaControllo<QCheckBox>(
      dati, "CheckVariazioneAnno", QStringLiteral("Calcola la variazione rispetto all'anno"));
  SpinAnnoConfronto = Spin(dati, "SpinAnnoConfronto", 1900, 2999, anno - 1);
  CheckRigaVariazione = CreaControllo<QCheckBox>(
      dati, "CheckRigaVariazione", QStringLiteral("Visualizza riga delle variazione %"));
  CheckSoloPerc = CreaControllo<QCheckBox>(dati, "CheckSoloPerc", QStringLiteral("Visualizza solo in %"));
  CheckProgressivo = CreaControllo<QCheckBox>(
      dati, "CheckProgressivo", QStringLiteral("Visualizza (Progressivo variazioni)"));
  CheckLire = CreaControllo<QCheckBox>(dati, "CheckLire",
                                       QStringLiteral("Convertire da Lire a Euro se magg. di"));
  CheckDividi = CreaControllo<QCheckBox>(dati, "CheckDividi",
                                         QStringLiteral("Dividere gli importi per il valore"));
  CheckDividi->setChecked(StatisticheDividiOk);
  EditDivisore = CreaControllo<QLineEdit>(dati, "EditDivisore");
  if (DivisoreVariazioneDocumenti != 0)
    EditDivisore->setText(FormattaNumero(10, true, DivisoreVariazioneDocumenti));
  CheckCrea = CreaControllo<QCheckBox>(dati, "CheckCrea", QStringLiteral("crea"));
  CheckCrea->setChecked(true);
  EditTitolo = CreaControllo<QLineEdit>(dati, "EditTitolo");
  auto etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  platform::LayoutFinestra(
      dati,
      {LayoutRiga(
          {LayoutColonna({etichetta(dati, "LabelTipi", QStringLiteral("Analizza i documenti:")), ComboTipi,
                          GroupBollettari, platform::Elastico{}}),
           LayoutColonna(
               {LayoutRiga({etichetta(dati, "LabelAnnoDa", QStringLiteral("Analizza dall'anno")), SpinAnnoDa,
                            etichetta(dati, "LabelAnnoA", QStringLiteral("all'anno")), SpinAnnoA,
                            platform::Elastico{}}),
                LayoutRiga({CheckPeriodoAnnuo, SpinGgDa, SpinMmDa,
                            etichetta(dati, "LabelPeriodoAl", QStringLiteral("al")), SpinGgA, SpinMmA,
                            platform::Elastico{}}),
                LayoutRiga({etichetta(dati, "LabelRaggr", QStringLiteral("Suddividi i risultati per:")),
                            ComboRaggruppamento,
                            etichetta(dati, "LabelMisura", QStringLiteral(" analizzare: ")), ComboMisura,
                            platform::Elastico{}}),
                LayoutRiga({CheckCompetenza, CheckMedia, CheckVariazioneAnno, SpinAnnoConfronto,
                            platform::Elastico{}}),
                LayoutRiga({CheckRigaVariazione, CheckSoloPerc, CheckProgressivo, platform::Elastico{}}),
                LayoutRiga({CheckLire, CheckDividi, EditDivisore, platform::Elastico{}}),
                LayoutRiga({CheckCrea, EditTitolo})})})});
  PageControl1->addTab(dati, QStringLiteral("Dati"));

  auto* filtri = new QWidget;
  filtri->setObjectName(QStringLiteral("TabFiltri"));
  QWidget* testi =
      CreaFiltriTesto(filtri, Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  QWidget* condizioni = CreaCondizioniTestata(filtri, Condizione1, Condizione2);
  platform::LayoutFinestra(filtri, {LayoutRiga({testi, condizioni})});
  PageControl1->addTab(filtri, QStringLiteral("Filtri"));

  PaginaClienti = new QWidget;
  PaginaClienti->setObjectName(QStringLiteral("TabClienti"));
  ComboClienti = CreaControllo<QComboBox>(PaginaClienti, "ComboClienti");
  ComboClienti->addItems({QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  ComboClienti->setCurrentIndex(2);
  platform::LayoutFinestra(PaginaClienti, {LayoutRiga({ComboClienti, platform::Elastico{}}),
                                           platform::Elastico{}});
  PageControl1->addTab(PaginaClienti, NomeElementiClienti());
  PageControl1->setMaximumHeight(300);

  JvSg = new platform::Griglia(this, "JvSg", 5, 15, 1, 1);
  LabelContatori = CreaControllo<QLabel>(this, "LabelContatori", QString());
  LabelNumeri = CreaControllo<QLabel>(this, "LabelNumeri", QString());
  BtnAnalizza = CreaControllo<QPushButton>(this, "BtnAnalizza", QStringLiteral("Analizza"));
  BtnDefault = CreaControllo<QPushButton>(this, "BtnDefault", QStringLiteral("Default"));
  BtnDefault->setToolTip(QStringLiteral(
      "Consente di memorizzare l’attuale parametrizzazione della finestra in quella di default"));
  BtnStampa = CreaControllo<QPushButton>(this, "BtnStampa", QStringLiteral("Stampa"));
  BtnChiudi = CreaControllo<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(this, {PageControl1, JvSg,
                                  LayoutRiga({LabelContatori, LabelNumeri, platform::Elastico{},
                                              BtnAnalizza, BtnDefault, BtnStampa, BtnChiudi})});

  connect(BtnAnalizza, &QPushButton::clicked, this, [this] { Analizza(); });
  connect(BtnDefault, &QPushButton::clicked, this, &TFormvRpFatt::DefaultClick);
  connect(BtnStampa, &QPushButton::clicked, this, &TFormvRpFatt::StampaClick);
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
  connect(ComboTipi, &QComboBox::currentIndexChanged, this, [this] { ApplicaTipoDocumento(false); });
  connect(ComboRaggruppamento, &QComboBox::currentIndexChanged, this,
          [this] { ApplicaTipoDocumento(false); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (pagina > 0) ApplicaTipoDocumento(false);
  });
  for (QSpinBox* s : {SpinAnnoDa, SpinAnnoA, SpinAnnoConfronto})
    connect(s, &QSpinBox::valueChanged, this, &TFormvRpFatt::RegoleControlli);
  for (QCheckBox* c : {CheckMedia, CheckVariazioneAnno})
    connect(c, &QCheckBox::toggled, this, &TFormvRpFatt::RegoleControlli);
  connect(CheckSoloPerc, &QCheckBox::toggled, this, &TFormvRpFatt::SoloPercClick);
  auto disponi = [this] {
    CheckDividi->setVisible(!CheckLire->isChecked());
    CheckLire->setVisible(ComandiConversioneMonetaOk && !CheckDividi->isChecked());
    EditDivisore->setVisible(CheckLire->isChecked() || CheckDividi->isChecked());
  };
  connect(CheckLire, &QCheckBox::toggled, this, disponi);
  connect(CheckDividi, &QCheckBox::toggled, this, disponi);
  disponi();
  ApplicaParametriDefault();
  RegoleControlli();
}

void TFormvRpFatt::ApplicaParametriDefault() {
  const QStringList f = ParamVariazioneDocumenti.split(u'|');
  if (f.size() < 24) return;
  auto flag = [&](int i) { return f.at(i) == QStringLiteral("S"); };
  const int primo = f.at(0).toInt(), ultimo = f.at(1).toInt();
  if (primo > 0 && ultimo > 0 && ultimo - primo + 1 >= 2 && ultimo - primo + 1 <= MaxAnniVariazione) {
    SpinAnnoDa->setValue(primo);
    SpinAnnoA->setValue(ultimo);
  }
  ComboMisura->setCurrentIndex(std::clamp(f.at(2).toInt(), 0, 3));
  QString schema;
  for (int i = 3; i <= 8; ++i) schema += flag(i) ? u'S' : u'N';
  for (int i = 18; i <= 23; ++i) schema += flag(i) ? u'S' : u'N';
  ListaBollettari->setProperty("schema", schema);
  CheckMedia->setChecked(flag(9));
  ComboRaggruppamento->setCurrentIndex(std::clamp(f.at(10).toInt(), 0, NumRaggruppamentiVariazione - 1));
  CheckPeriodoAnnuo->setChecked(flag(11));
  CheckRigaVariazione->setChecked(flag(14));
  CheckCompetenza->setChecked(flag(15));
  CheckProgressivo->setChecked(flag(16));
  CheckSoloPerc->setChecked(flag(17));
}

void TFormvRpFatt::DefaultClick() {
  QString schema = SchemaBollettari(*ListaBollettari);
  const bool unica = BollettarioUnico(ComboTipi->currentIndex() + 1);
  auto serie = [&](int i) {
    if (unica) return i == 0;
    return i < schema.size() && schema.at(i) == u'S';
  };
  QStringList f;
  f << QString::number(SpinAnnoDa->value()) << QString::number(SpinAnnoA->value())
    << QString::number(ComboMisura->currentIndex());
  for (int i = 0; i < 6; ++i) f << SN(serie(i));
  f << SN(CheckMedia->isChecked()) << QString::number(ComboRaggruppamento->currentIndex())
    << SN(CheckPeriodoAnnuo->isChecked()) << SN(true) << QString::number(12)
    << SN(CheckRigaVariazione->isChecked()) << SN(CheckCompetenza->isChecked())
    << SN(CheckProgressivo->isChecked()) << SN(CheckSoloPerc->isChecked());
  for (int i = 6; i < 12; ++i) f << SN(serie(i));
  ParamVariazioneDocumenti = f.join(u'|') + u'|';
  StatisticheDividiOk = CheckDividi->isChecked();
  StatisticheDivisore = ConvertiReale(EditDivisore->text(), 10);
  MemorizzaCondizioni(Condizione1, Condizione2);
}

void TFormvRpFatt::ApplicaTipoDocumento(bool forzato) {
  const int tipo = ComboTipi->currentIndex() + 1;
  const std::vector<int> scelte =
      ListaBollettari->count() > 0 ? SerieScelte(*ListaBollettari, tipo) : std::vector<int>{};
  const int s = GroupBollettari->isVisible() && !scelte.empty() ? scelte.front() : 0;
  if (forzato || tipo != tipoApplicato_ || s != serieApplicata_) {
    QString schema = SchemaBollettari(*ListaBollettari);
    if (schema.isEmpty()) schema = ListaBollettari->property("schema").toString();
    RiempiListaBollettari(*GroupBollettari, *ListaBollettari, tipo, schema);
    const bool vendita = DocDiVendita(tipo);
    PageControl1->setTabVisible(2, vendita);
    const QString nome = vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornit.");
    Filtri[2].attivo->setText(QStringLiteral("Nome ") + nome);
    Filtri[2].attivo->setToolTip(QStringLiteral("Attiva il filtro sul  \"Nome\" del ") +
                                 (vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
    RiempiCampiCondizioni(Condizione1, Condizione2, tipo, StatisticheFiltroTestata);
  }
  tipoApplicato_ = tipo;
  serieApplicata_ = s;
}

void TFormvRpFatt::RegoleControlli() {
  const int primo = SpinAnnoDa->value(), ultimo = SpinAnnoA->value();
  const int anni = ultimo - primo + 1;
  if (primo < ultimo) SpinAnnoConfronto->setRange(primo, ultimo - 1);
  if (CheckVariazioneAnno->isChecked() &&
      (SpinAnnoConfronto->value() < primo || SpinAnnoConfronto->value() > ultimo - 1))
    CheckVariazioneAnno->setChecked(false);
  if (anni >= MaxAnniVariazione || CheckVariazioneAnno->isChecked()) CheckMedia->setChecked(false);
  if (CheckMedia->isChecked()) CheckVariazioneAnno->setChecked(false);
  CheckVariazioneAnno->setVisible(anni >= 3 && !CheckMedia->isChecked());
  SpinAnnoConfronto->setVisible(CheckVariazioneAnno->isVisible());
  SpinAnnoConfronto->setEnabled(CheckVariazioneAnno->isChecked());
  CheckRigaVariazione->setVisible(anni >= 3);
  const bool media = anni >= 3 && !CheckVariazioneAnno->isChecked();
  if (!media) CheckMedia->setChecked(false);
  CheckMedia->setVisible(media);
  CheckProgressivo->setVisible(anni >= 2);
}

ParametriVariazioneDocumenti TFormvRpFatt::LeggiParametri() const {
  ParametriVariazioneDocumenti p;
  ScansioneDoc& s = p.scansione;
  s.tipo = ComboTipi->currentIndex() + 1;
  s.serie = SerieScelte(*ListaBollettari, s.tipo);
  s.annoDa = SpinAnnoDa->value();
  s.annoA = SpinAnnoA->value();
  s.periodoAnnuo = CheckPeriodoAnnuo->isChecked();
  s.ggPeriodoDa = SpinGgDa->value();
  s.mmPeriodoDa = SpinMmDa->value();
  s.ggPeriodoA = SpinGgA->value();
  s.mmPeriodoA = SpinMmA->value();
  s.dataCompetenza = CheckCompetenza->isChecked();
  s.condizioni = LeggiCondizioni(Condizione1, Condizione2);
  p.raggruppamento = ComboRaggruppamento->currentIndex();
  p.misura = ComboMisura->currentIndex();
  const double numero = ConvertiReale(EditDivisore->text(), 10);
  p.convertiLire = CheckLire->isChecked();
  p.soglia = numero;
  p.dividi = CheckDividi->isChecked();
  p.divisore = numero;
  p.filtriTesto =
      LeggiFiltriTesto(Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  p.filtriCategorie.clienti =
      DocDiVendita(s.tipo) ? static_cast<SceltaClienti>(std::clamp(ComboClienti->currentIndex(), 0, 2))
                           : SceltaClienti::Tutti;
  p.mediaAnniPrecedenti = CheckMedia->isVisible() && CheckMedia->isChecked();
  p.variazioneRispettoAnno = CheckVariazioneAnno->isChecked();
  p.annoConfronto = SpinAnnoConfronto->value();
  p.rigaVariazione = CheckRigaVariazione->isChecked();
  p.soloPercentuale = CheckSoloPerc->isChecked();
  p.progressivo = CheckProgressivo->isChecked();
  return p;
}

bool TFormvRpFatt::Analizza() {
  RegoleControlli();
  const int primo = SpinAnnoDa->value(), ultimo = SpinAnnoA->value();
  const int anni = ultimo - primo + 1;
  if (anni > MaxAnniVariazione) {
    MostraErrore(QStringLiteral("E' possibile analizzare max ") + QString::number(MaxAnniVariazione) +
                 QStringLiteral(" anni"));
    return false;
  }
  if (anni < 2) {
    MostraErrore(QStringLiteral("Bisogna analizzare minimo due anni"));
    return false;
  }
  if (anni > 30 && !Conferma(QStringLiteral("Confermi elaborazione superiore a 30 anni")))
    return false;
  ParametriVariazioneDocumenti p = LeggiParametri();
  AttesaInterrompibile attesa;
  QString periodo;
  if (p.scansione.periodoAnnuo)
    periodo = QStringLiteral("dal %1 al %2 solo il periodo %3/%4 - %5/%6")
                  .arg(primo)
                  .arg(ultimo)
                  .arg(p.scansione.ggPeriodoDa, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.mmPeriodoDa, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.ggPeriodoA, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.mmPeriodoA, 2, 10, QLatin1Char('0'));
  else
    periodo = QStringLiteral("dal 01/01/%1 al 31/12/%2").arg(primo).arg(ultimo);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi Variazione \"") +
                 NomeTipoDocumentoPlurale(p.scansione.tipo) + QStringLiteral("\" ") + periodo);
  // The divisor, read with format 10; a bad text is reported and divides nothing.
  const QString testoDivisore = EditDivisore->text().trimmed();
  double divisore = 0;
  if (!testoDivisore.isEmpty() && !ConvertiNumeroCopia(testoDivisore, divisore, 10)) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + testoDivisore + u')');
    divisore = 0;
  }
  p.divisore = p.soglia = divisore;
  DivisoreVariazioneDocumenti = divisore;
  MemorizzaCondizioni(Condizione1, Condizione2);
  if (CheckCrea->isChecked()) EditTitolo->setText((QStringLiteral("Analisi ") + u' ' + periodo).trimmed());
  if (!AnalizzaVariazioneDocumenti(p, stato_, attesa.Avanzamento())) return false;
  vistaPercApplicata_ = p.soloPercentuale;
  CostruisciGrigliaVariazione(JvSg->Modello(), stato_, p);
  QString didascalia, testo;
  ContatoriVariazione(stato_, didascalia, testo);
  LabelContatori->setText(didascalia);
  LabelNumeri->setText(testo);
  return true;
}

void TFormvRpFatt::CondizioniClick() {
  AggiornaCondizioni(Condizione1, Condizione2);
}

void TFormvRpFatt::SoloPercClick() {
  if (!CheckSoloPerc->isChecked() || vistaPercApplicata_ || stato_.usati == 0) return;
  const ParametriVariazioneDocumenti p = LeggiParametri();
  ApplicaVistaPercentuale(JvSg->Modello(), p.arrotondamentoDefault ? FormatoMisuraVariazione(p.misura)
                                                                  : p.formatoScelto);
  vistaPercApplicata_ = true;
}

void TFormvRpFatt::StampaClick() {
  QString titolo;
  PrefissoDataStampa(titolo);
  CopiaGrigliaAnteprima(*JvSg);
  const int ultima = std::max(JvSg->rowCount() - 1, 0);
  StampaTesto(*JvSg, 0, 0, JvSg->columnCount() - 1, 0, ultima, 0, InsiemeColonne(),
              InsiemeColonne(), InsiemeColonne(), false, mascheraStampa_,
              titolo + QStringLiteral("Analisi ") + EditTitolo->text(),
              LabelContatori->text() + u' ' + LabelNumeri->text());
}

void ApriAnalisiVariazioneDocumenti(int tipoDocumento) {
  if (!ControllaAccesso(6, false, true) || !ControllaAccesso(15, false, true)) return;
  TFormvRpFatt finestra(tipoDocumento);
  finestra.ApplicaTipoDocumento(true);
  platform::MostraModale(finestra);
}

}  // namespace qo
