/*
 * Lets the user choose a registry field and how to weigh each element, runs the grouping and shows
 * the result in the grid of the shared analysis frame. The controls are turned into options, the
 * options into groups, and the groups into grid rows; sorting, exclusion, charts and print then
 * start from those rows or from the count kept beside them. The same controls are also copied to
 * and from a parameter record, which is saved by position. The window keeps only a pointer to the
 * registry, and the entry function has the elements chosen before opening it.
 */
#include "analysis/registry_field/registry_field_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/charts/analysis_output.h"
#include "foundation/dates/dates.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace qo {

using platform::CreaControllo;
using platform::LayoutRiga;

// Builds this window's two pages, adapts the controls inherited from the frame, fills the field
// lists and only then connects and refreshes. The registry is not owned and has to stay open as
// long as the window exists.
TFormAnagrStat::TFormAnagrStat(RecArchivio* archivio, QWidget* genitore)
    : FinestraAnalisi(genitore, "TFormAnagrStat", QStringLiteral("Analisi dati")),
      Archivio(archivio) {
  auto* paginaCampo = new QWidget(this);
  paginaCampo->setObjectName(QStringLiteral("TabSheet_Campo"));
  ComboBox_Campo = CreaControllo<QComboBox>(paginaCampo, "ComboBox_Campo");
  CheckBox_Maiuscole =
      CreaControllo<QCheckBox>(paginaCampo, "CheckBox_Maiuscole",
                               QStringLiteral("Trascurare Maiuscolo/Minuscolo del campo"));
  // The order of the choices is significant: their indexes 0, 1 and 2 are tested in
  // AggiornaControlli and Opzioni and are written to the parameter file.
  RadioGroup_Controlla =
      new platform::GruppoRadio(paginaCampo, "RadioGroup_Controlla",
                                QStringLiteral(" Controllare nel campo da analizzare ... "),
                                {QStringLiteral("tutto"), QStringLiteral("solo i primi caratteri "),
                                 QStringLiteral("solo i caratteri compresi fra:")});
  RadioGroup_Controlla->ImpostaItemIndex(0);
  SpinEdit_Primi = CreaControllo<QSpinBox>(paginaCampo, "SpinEdit_Primi");
  SpinEdit_Da = CreaControllo<QSpinBox>(paginaCampo, "SpinEdit_Da");
  SpinEdit_A = CreaControllo<QSpinBox>(paginaCampo, "SpinEdit_A");
  // QSpinBox stops at 99 by default and cuts larger values silently, so the wider range has to be
  // in place before saved parameters are applied.
  for (QSpinBox* s : {SpinEdit_Primi, SpinEdit_Da, SpinEdit_A}) s->setRange(0, 9999);
  auto* etichettaCampo =
      CreaControllo<QLabel>(paginaCampo, "Label_Campo", QStringLiteral("Campo da analizzare"));
  // Kept in no member: AggiornaControlli finds this label again by its object name, so the two
  // names must agree.
  auto* etichettaFra = CreaControllo<QLabel>(paginaCampo, "Label_Fra", QStringLiteral("e"));
  platform::LayoutFinestra(
      paginaCampo,
      {etichettaCampo, ComboBox_Campo, CheckBox_Maiuscole, RadioGroup_Controlla,
       LayoutRiga({SpinEdit_Primi, SpinEdit_Da, etichettaFra, SpinEdit_A, platform::Elastico{}}),
       platform::Elastico{}});

  auto* paginaSomma = new QWidget(this);
  paginaSomma->setObjectName(QStringLiteral("TabSheet_Somma"));
  RadioButton_SommaUno = CreaControllo<QRadioButton>(paginaSomma, "RadioButton_SommaUno",
                                                     QStringLiteral("Sommare il valore \"1\""));
  RadioButton_SommaCampo = CreaControllo<QRadioButton>(
      paginaSomma, "RadioButton_SommaCampo", QStringLiteral("Sommare il valore del campo ..."));
  // The two buttons share a parent, so Qt keeps them exclusive: checking one clears the other, and
  // reading RadioButton_SommaCampo alone is enough to know the choice.
  RadioButton_SommaUno->setChecked(true);
  ComboBox_CampoSomma = CreaControllo<QComboBox>(paginaSomma, "ComboBox_CampoSomma");
  platform::LayoutFinestra(paginaSomma, {RadioButton_SommaUno, RadioButton_SommaCampo,
                                         ComboBox_CampoSomma, platform::Elastico{}});

  // Pages are addressed by index elsewhere in this class (0 at opening, 2 before sorting), so
  // adding or moving one means checking those numbers.
  AggiungiPagina(paginaCampo, QStringLiteral("Campo"));
  AggiungiPagina(paginaSomma, QStringLiteral("Valori"));
  AggiungiPaginaUscita(QStringLiteral("Opzioni"));

  // The frame's output controls under this window's captions; no empty rows to take away.
  CheckBox_LunghMax->setText(QStringLiteral("Utilizza nei grafici un numero max di caratteri"));
  CheckBox_Dividi->setText(QStringLiteral("Dividere i risultati per il valore"));
  CheckBox_CreaTitolo->setText(QStringLiteral("crea "));
  CheckBox_TogliVuote->hide();
  // Chart labels are always cut to the length: its box stays visible.
  disconnect(CheckBox_LunghMax, nullptr, SpinEdit_LunghMax, nullptr);

  platform::VoceMenu(Utilita1, "Esci1", QStringLiteral("Esci"), nullptr, [this] { close(); });

  // Both lists take the same entries, so NumeroCampoDaVoce can decode either one from its current
  // text.
  const QStringList voci = VociCampiArchivio(Archivio);
  ComboBox_Campo->addItems(voci);
  ComboBox_CampoSomma->addItems(voci);
  connect(RadioGroup_Controlla, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaControlli(); });
  connect(RadioButton_SommaCampo, &QRadioButton::toggled, this, [this] { AggiornaControlli(); });
  // Leaving the threshold box re-formats the divisor's number, as leaving the divisor does.
  connect(Edit_Soglia, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Divisore->text(), 17, true, testo);
    Edit_Divisore->setText(testo);
  });

  PreparaFinestra();
  // Set after PreparaFinestra, so that the length box is visible whatever state the preparation
  // left it in.
  SpinEdit_LunghMax->setVisible(true);
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi"), caption);
  setWindowTitle(caption);
  // The connections above react only to later changes, so the first state of the dependent
  // controls is set by hand.
  AggiornaControlli();
  AggiornaStato();
  PageControl1->setCurrentIndex(0);
}

// Shows only the boxes that the current choices use. Hidden boxes keep their values, which are
// still written to the parameter file and come back when the choice returns.
void TFormAnagrStat::AggiornaControlli() {
  const int controllo = RadioGroup_Controlla->ItemIndex();
  SpinEdit_Primi->setVisible(controllo == 1);
  SpinEdit_Da->setVisible(controllo == 2);
  SpinEdit_A->setVisible(controllo == 2);
  if (QWidget* e = findChild<QLabel*>(QStringLiteral("Label_Fra"))) e->setVisible(controllo == 2);
  ComboBox_CampoSomma->setVisible(RadioButton_SommaCampo->isChecked());
}

void TFormAnagrStat::AggiornaDidascalieEsclusione() {
  // The frame's texts are set first. They are left as they are in percentage mode and replaced
  // below otherwise, so this call has to stay ahead of the return.
  FinestraAnalisi::AggiornaDidascalieEsclusione();
  if (RadioButton_Perc->isChecked()) return;
  // With "Importi" the texts speak of "il Valore": the comparison word as the frame's
  // percentage caption has it.
  const DidascalieEsclusione perc =
      DidascalieEsclusioneAnalisi(true, CheckBox_Max->isChecked(), QString());
  // The comparison word is obtained by peeling the frame's title: the text before it and the text
  // after it are removed and what remains goes into the new captions. Both constants must match
  // the frame's wording to the blank; if they don't, the unpeeled text ends up inside the new
  // title.
  QString x = perc.gruppo;
  const QString inizio = QStringLiteral(" Escludere i risultati con % ");
  const QString fine = QStringLiteral(" di ... ");
  if (x.startsWith(inizio)) x = x.mid(inizio.size());
  if (x.endsWith(fine)) x.chop(fine.size());
  GroupBox_Escludi->setTitle(QStringLiteral(" Escludere i risultati con il Valore ") + x + fine);
  CheckBox_EscludiSucc->setToolTip(QStringLiteral("Esclude i risultati con il Valore ") + x +
                                   QStringLiteral(" di … anche nele successive analisi"));
  Button_Escludi->setToolTip(QStringLiteral("Esclude i risultati con il Valore ") + x +
                             QStringLiteral(" di … dall'analisi attuale"));
}

void TFormAnagrStat::AggiornaStato() {
  // The count is shown only when it is above zero, so the label ends after its text while there is
  // nothing to report.
  Label_Stato->setText(NomeElementiArchivio(Archivio) + QStringLiteral(" analizzati  ") +
                       (selezionati_ > 0 ? QString::number(selezionati_) : QString()));
  Label_ModoGrafico->setText(TestoModoGrafico(ModoGraficoScelto()));
}

OpzioniGruppiArchivio TFormAnagrStat::Opzioni() const {
  OpzioniGruppiArchivio o;
  o.campo = NumeroCampoDaVoce(Archivio, ComboBox_Campo->currentText());
  o.campoSomma = NumeroCampoDaVoce(Archivio, ComboBox_CampoSomma->currentText());
  // Summing needs both the button and a valid field. An entry that decodes to 0 falls back to
  // counting 1 per element.
  o.somma = RadioButton_SommaCampo->isChecked() && o.campoSomma != 0;
  o.ignoraMaiuscole = CheckBox_Maiuscole->isChecked();
  const int c = RadioGroup_Controlla->ItemIndex();
  // Any index other than 1 or 2, including -1 for no choice, means the whole field.
  o.controllo = c == 1   ? ControlloCampo::PrimiCaratteri
                : c == 2 ? ControlloCampo::CaratteriFra
                         : ControlloCampo::Tutto;
  o.primi = SpinEdit_Primi->value();
  o.da = SpinEdit_Da->value();
  o.a = SpinEdit_A->value();
  return o;
}

// Runs one complete analysis in a fixed order: title, grouping, sorting, exclusion. The last two
// work on the grid that CalcolaGruppi has just filled, so they can't come earlier.
void TFormAnagrStat::Elabora() {
  JvSg->ConcludiModifica();
  MemorizzaValoriCondivisi();
  if (CheckBox_CreaTitolo->isChecked()) {
    const int campo = NumeroCampoDaVoce(Archivio, ComboBox_Campo->currentText());
    // Field 0 means none, so the title is emptied instead of reading a name for it. When the
    // "crea" box is not ticked, the user's own title is left alone.
    Edit_Titolo->setText(campo == 0 ? QString()
                                    : QStringLiteral("Analisi campo: ") +
                                          Archivio->DatiCampi[std::size_t(campo)].NomeCampo);
  }
  {
    // The braces limit the life of the guard: the wait cursor covers the grouping and is gone
    // before the sorting and the exclusion.
    platform::CursoreAttesaGuardia attesa;
    CalcolaGruppi();
  }
  // Index 3 asks for no sorting, and the groups stay in the order in which their first elements
  // appear in the registry.
  if (CheckBox_OrdinaSucc->isChecked() && RadioGroup_Ordina->ItemIndex() != 3) {
    PageControl1->setCurrentIndex(2);
    OrdinaDati();
  }
  if (CheckBox_EscludiSucc->isChecked()) Escludi();
}

void TFormAnagrStat::CalcolaGruppi() {
  const OpzioniGruppiArchivio o = Opzioni();
  // Called even without a field, since it also renews the ValidoGrd marks. The return that follows
  // then leaves the grid, the count and the status line as they were.
  const GruppiArchivio gruppi = CalcolaGruppiArchivio(Archivio, o);
  if (o.campo == 0) return;
  selezionati_ = gruppi.selezionati;
  const QString tabella = Archivio->DatiCampi[std::size_t(o.campo)].NFTAB.trimmed();
  // The lookup table has to be opened before the grid is filled, because the row labels take their
  // descriptions from it. The last argument of RiempiGrigliaArchivio repeats this same condition.
  if (!tabella.isEmpty()) {
    QString scelta;
    ApriTabella(Archivio->DatiCampi[std::size_t(o.campo)].NomeCampo, QString(), tabella, scelta, -1,
                false, false, false, QString());
  }
  const int n = RiempiGrigliaArchivio(JvSg->Modello(), Archivio, gruppi, o.campo, Divisore(),
                                      !tabella.isEmpty());
  // The last data row is the number of groups, which keeps the total in row n + 1 out of the loops
  // that run up to UltimaRigaDati.
  ImpostaUltimaRigaDati(n);
  JvSg->setCurrentCell(1, 0);
  AggiornaStato();
  // Reported once, after the grid is complete: a text that is not a number counts as 0 and does
  // not stop the analysis.
  SegnalaDatiErrati(gruppi.erroreNumeri, QStringLiteral("Sul campo da sommare"));
}

// Takes the chart points from the grid's cells, not from the groups, so they follow whatever order
// and contents the grid has at that moment. Both kinds of chart use the same rows.
std::vector<RigaGrafico> TFormAnagrStat::RigheGrafico(bool multiplo) const {
  (void)multiplo;
  std::vector<RigaGrafico> righe;
  const int lunghezza = SpinEdit_LunghMax->value();
  // Starts at 1 to skip the headers. Column 3 must hold exactly the "Si" written by
  // RiempiGrigliaArchivio; column 0 gives the label and column 1 the amount, already divided and
  // formatted.
  for (int r = 1; r <= UltimaRigaDati(); ++r) {
    if (JvSg->Cella(3, r) != QLatin1String("Si")) continue;
    righe.push_back({EtichettaGrafico(JvSg->Cella(0, r), lunghezza), JvSg->Cella(1, r)});
  }
  return righe;
}

int TFormAnagrStat::ScriviDatiGrafico(bool multiplo) {
  OpzioniDatiGrafico o = OpzioniGrafico(multiplo);
  // The number of values to average is held within 1..100, the same limits ApplicaParametriAnalisi
  // uses.
  o.ultimiValori = std::clamp(SpinEdit_Media->value(), 1, 100);
  // A multiple chart never shows differences, whatever the "Diff." box says.
  if (multiplo) o.differenza = false;
  o.valoriPrimaDeiMedi = true;
  return ScriviDatiGraficoAnalisi(Edit_Titolo->text(), RigheGrafico(multiplo), o);
}

bool TFormAnagrStat::ScriviDatiGraficoArchivio(bool multiplo) {
  // Reduces the number returned by the writing to a yes or no: 0 means there is nothing to draw.
  return ScriviDatiGrafico(multiplo) > 0;
}

int TFormAnagrStat::PuntiSerieMultipla() const {
  const ModoGrafico m = ModoGraficoScelto();
  // Only the two averaging modes have points for a multiple series; any other mode answers 0
  // without reading the grid.
  if (m != ModoGrafico::ValoriMedi && m != ModoGrafico::MediaMobile) return 0;
  return static_cast<int>(RigheGrafico(true).size());
}

ParametriAnalisiArchivio TFormAnagrStat::ParametriDaFinestra() const {
  ParametriAnalisiArchivio p;
  p.lunghezzaMax = CheckBox_LunghMax->isChecked();
  p.dividi = CheckBox_Dividi->isChecked();
  p.crescente = CheckBox_Crescente->isChecked();
  p.ordinaSuccessive = CheckBox_OrdinaSucc->isChecked();
  p.differenza = CheckBox_Diff->isChecked();
  p.ignoraMaiuscole = CheckBox_Maiuscole->isChecked();
  p.creaTitolo = CheckBox_CreaTitolo->isChecked();
  // An empty list has index -1, stored as 0. The file keeps the position in the list, not the
  // field number, so the same file points to another field if the active order changes.
  p.campo = std::max(ComboBox_Campo->currentIndex(), 0);
  p.titolo = Edit_Titolo->text();
  p.divisore = Edit_Divisore->text();
  p.controllo = std::max(RadioGroup_Controlla->ItemIndex(), 0);
  p.grafico = std::max(RadioGroup_Grafico->ItemIndex(), 0);
  p.ordine = std::max(RadioGroup_Ordina->ItemIndex(), 0);
  p.lunghezza = SpinEdit_LunghMax->value();
  p.media = SpinEdit_Media->value();
  p.primi = SpinEdit_Primi->value();
  p.da = SpinEdit_Da->value();
  p.a = SpinEdit_A->value();
  p.sommaCampo = RadioButton_SommaCampo->isChecked();
  p.campoSomma = std::max(ComboBox_CampoSomma->currentIndex(), 0);
  return p;
}

// The reverse of ParametriDaFinestra. The values may come from a file written for another registry
// or altered by hand, so indexes are brought into range before they reach the controls.
void TFormAnagrStat::ApplicaParametriAnalisi(const ParametriAnalisiArchivio& p) {
  // Numbers travel as doubles and are rounded, not truncated: 14.6 becomes 15.
  const auto intero = [](double v) { return static_cast<int>(std::lround(v)); };
  CheckBox_LunghMax->setChecked(p.lunghezzaMax);
  CheckBox_Dividi->setChecked(p.dividi);
  CheckBox_Crescente->setChecked(p.crescente);
  CheckBox_OrdinaSucc->setChecked(p.ordinaSuccessive);
  CheckBox_Diff->setChecked(p.differenza);
  CheckBox_Maiuscole->setChecked(p.ignoraMaiuscole);
  CheckBox_CreaTitolo->setChecked(p.creaTitolo);
  // With no entries there is no valid index to limit to, so the choice is left untouched.
  if (ComboBox_Campo->count() > 0)
    ComboBox_Campo->setCurrentIndex(LimitaIndice(p.campo, ComboBox_Campo->count()));
  Edit_Titolo->setText(p.titolo);
  Edit_Divisore->setText(p.divisore);
  // The upper limits are the last index of each group of buttons; adding a choice to a group means
  // raising its limit here.
  RadioGroup_Controlla->ImpostaItemIndex(std::clamp(p.controllo, 0, 2));
  RadioGroup_Grafico->ImpostaItemIndex(std::clamp(p.grafico, 0, 4));
  RadioGroup_Ordina->ImpostaItemIndex(std::clamp(p.ordine, 0, 3));
  SpinEdit_LunghMax->setValue(intero(p.lunghezza));
  SpinEdit_Media->setValue(std::clamp(intero(p.media), 1, 100));
  // No clamp is needed for these three: the spin boxes hold the value within 0..9999 themselves,
  // so 12000 becomes 9999.
  SpinEdit_Primi->setValue(intero(p.primi));
  SpinEdit_Da->setValue(intero(p.da));
  SpinEdit_A->setValue(intero(p.a));
  (p.sommaCampo ? RadioButton_SommaCampo : RadioButton_SommaUno)->setChecked(true);
  if (ComboBox_CampoSomma->count() > 0)
    ComboBox_CampoSomma->setCurrentIndex(LimitaIndice(p.campoSomma, ComboBox_CampoSomma->count()));
  // The controls signal only real changes, so a file equal to the current state would refresh
  // nothing without these calls.
  AggiornaControlli();
  AggiornaStato();
}

void TFormAnagrStat::ScriviParametri(RigheParametriAnalisi& righe) const {
  ScriviParametriArchivio(righe, ParametriDaFinestra());
}

// Consumes from the shared reader exactly the values that ScriviParametri writes, leaving it
// placed after them.
void TFormAnagrStat::LeggiParametri(LettoreParametriAnalisi& lettore) {
  ApplicaParametriAnalisi(LeggiParametriArchivio(lettore));
}

QString TFormAnagrStat::PaginaHelp() const {
  // Without a registry the personnel type is assumed, which leads to the default page; so does any
  // type not listed.
  switch (Archivio ? Archivio->TipoArc7 : APersonale78) {
    case AArticoli78:
      return QStringLiteral("analisi\\analisi_arch_articoli.html");
    case AClienti7:
      return QStringLiteral("analisi\\analisi_arch_clienti.html");
    case AFornitori7:
      return QStringLiteral("analisi\\analisi_arch_fornitori.html");
    default:
      return QStringLiteral("analisi\\analisi_arch_personale.html");
  }
}

QString TFormAnagrStat::TitoloStampa() const {
  QString titolo;
  PrefissoDataStampa(titolo);
  return titolo + QLatin1Char(' ') + Edit_Titolo->text();
}

QString TFormAnagrStat::SottotitoloStampa() const {
  // Unlike the status line, the printed subtitle shows the count even when it is 0.
  return NomeElementiArchivio(Archivio) + QStringLiteral(" analizzati  ") +
         QString::number(selezionati_);
}

// Entry point of the analysis. Each check can end the command before the window is built: a
// registry must be given, then access to the analysis and to that kind of registry, then the
// search for the elements.
void AnalisiDatiArchivio(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!ControllaAccesso(15, false, true)) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true)) return;
  // The choice of elements comes before the window, which has no control for it; the grouping
  // later takes only the elements marked ValidoSel. A false result ends the command.
  if (!RicercaElementi(archivio, NomeElementiArchivio(archivio) + QStringLiteral(" da analizzare"),
                       false, true, false, false, false, false))
    return;
  // The window lives on the stack and is shown modally, so it is destroyed on return and its
  // pointer to the registry doesn't outlast this call.
  TFormAnagrStat finestra(archivio);
  platform::MostraModale(finestra);
}

}  // namespace qo
