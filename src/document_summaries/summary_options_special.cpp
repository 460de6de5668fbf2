// The special summaries of the options dialog (" Riepiloghi particolari ": "Dettaglio
// documento", "Per Categoria", "Margine e Ricarico", "Solo CONAI", with "IVA" beside them) and
// the page "Filtri Dettaglio" with the filters and grouping of the detail-row summary.

#include "document_summaries/summary_options_window.h"
#include "documents/store/document_articles.h"
#include "documents/types/document_types.h"
#include "foundation/settings/optional_features.h"
#include "foundation/text/limits_flags.h"
#include "foundation/users/users.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::GruppoRadio;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// Tests the control's own hidden flag rather than isVisible, which is false for everything while
// the dialog is not on screen or the tab page is not in front. The visibility rules already run in
// the constructor, before the dialog is shown.
bool SpuntataEVisibile(const QCheckBox* c) {
  return c->isChecked() && !c->isHidden();
}

// The name of a field of the articles archive, or the given text while it has none.
QString NomeCampoArticoli(int numero, const char* altrimenti) {
  // The fallback covers both an archive that is not loaded and a field whose name is blank.
  const QString nome = ArchivioArticoli != nullptr
                           ? LeggiNomeCampoNum(ArchivioArticoli, numero).trimmed()
                           : QString();
  return nome.isEmpty() ? QString::fromUtf8(altrimenti) : nome;
}

// The key text of an element chosen in a registry, searched with the field's text.
void ScegliInArchivio(RecArchivio* archivio, int campo, QLineEdit* testo) {
  // With no archive nothing opens. The field's text is both the search key and the starting value,
  // and it is replaced only when the choice returns true, so leaving the search keeps what was
  // typed.
  if (archivio == nullptr) return;
  QString scelto = testo->text();
  if (ScegliElementoArchivio(campo, archivio, testo->text(), scelto, false)) testo->setText(scelto);
}

}  // namespace

// Called once by the constructor, which puts the returned box in its layout. It fills members that
// AggiornaVisibilita uses, so it has to run before any connected control changes.
QWidget* TFormRiepDt::CreaRiepiloghiParticolari() {
  GroupBox2 =
      CreaControllo<QGroupBox>(this, "GroupBox2", QStringLiteral(" Riepiloghi particolari "));
  CheckBox2 =
      CreaControllo<QCheckBox>(GroupBox2, "CheckBox2", QStringLiteral("Dettaglio documento"));
  CheckBox3 = CreaControllo<QCheckBox>(GroupBox2, "CheckBox3", QStringLiteral("Per Categoria"));
  CheckBox11 =
      CreaControllo<QCheckBox>(GroupBox2, "CheckBox11", QStringLiteral("Margine e Ricarico"));
  CheckBox_Conai =
      CreaControllo<QCheckBox>(GroupBox2, "CheckBox_Conai", QStringLiteral("Solo CONAI"));
  RadioButton_Esenti =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_Esenti", QStringLiteral("esenti"));
  RadioButton_NonEs =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_NonEs", QStringLiteral("non esenti"));
  RadioButton_CoTut =
      CreaControllo<QRadioButton>(GroupBox2, "RadioButton_CoTut", QStringLiteral("tutti"));
  // The three buttons share GroupBox2 as parent and so exclude each other; starting with "tutti"
  // on gives the group a choice from the beginning, the one read back as EsenzioneConai 0.
  RadioButton_CoTut->setChecked(true);
  platform::LayoutFinestra(
      GroupBox2,
      {LayoutRiga({CheckBox2, CheckBox3, Elastico{}}),
       LayoutRiga({CheckBox11, CheckBox_Conai, Elastico{}}),
       LayoutRiga({RadioButton_Esenti, RadioButton_NonEs, RadioButton_CoTut, Elastico{}})});
  // The toggled signal also fires when code sets a tick, so values put in by RiempiControlli or
  // CaricaDa refresh the dialog like a click does.
  for (QCheckBox* c : {CheckBox2, CheckBox3, CheckBox11, CheckBox_Conai})
    connect(c, &QCheckBox::toggled, this, &TFormRiepDt::CheckBox2Click);
  return GroupBox2;
}

// Builds the page without a parent; the constructor hands it to the tab widget, which takes
// ownership. Texts that name the other party depend on whether the type is a sales one.
// TabSheet_Dettaglio must stay set, since the visibility rules find the tab through it.
QWidget* TFormRiepDt::CreaPaginaFiltriDettaglio() {
  const bool vendita = DocDiVendita(dati_.Tipo);
  TabSheet_Dettaglio = new QWidget;
  QWidget* p = TabSheet_Dettaglio;
  p->setObjectName(QStringLiteral("TabSheet_Dettaglio"));
  const auto casella = [p](const char* nome, const QString& testo) {
    return CreaControllo<QCheckBox>(p, nome, testo);
  };
  const auto cerca = [p](const char* nome, const QString& suggerimento) {
    auto* b = CreaControllo<QPushButton>(p, nome, QStringLiteral("..."));
    b->setMaximumWidth(30);
    b->setToolTip(suggerimento);
    return b;
  };
  // Field 1 of the articles archive names this filter, and SpeedButton1dClick searches on the same
  // field. The description row uses field 3 in the same way.
  CheckBox1d = casella("CheckBox1d", NomeCampoArticoli(1, "Codice"));
  Edit1d = CreaControllo<QLineEdit>(p, "Edit1d");
  CheckBox2d = casella("CheckBox2d", QStringLiteral("inizia"));
  CheckBox3d = casella("CheckBox3d", QStringLiteral("contiene"));
  SpeedButton1d = cerca("SpeedButton1d", QStringLiteral("Ricerca Articolo"));
  CheckBox4d = casella("CheckBox4d", NomeCampoArticoli(3, "Descrizione"));
  Edit2d = CreaControllo<QLineEdit>(p, "Edit2d");
  CheckBox5d = casella("CheckBox5d", QStringLiteral("inizia"));
  CheckBox6d = casella("CheckBox6d", QStringLiteral("contiene"));
  JvXPButton1d = cerca("JvXPButton1d", QStringLiteral("Ricerca Articolo"));
  CheckBox7de =
      casella("CheckBox7de", vendita ? QStringLiteral("Destinatario") : QStringLiteral("Mittente"));
  CheckBox7ag = casella("CheckBox7ag", QStringLiteral("Col. Aggiuntive"));
  Edit3d = CreaControllo<QLineEdit>(p, "Edit3d");
  CheckBox8d = casella("CheckBox8d", QStringLiteral("inizia"));
  CheckBox9d = casella("CheckBox9d", QStringLiteral("contiene"));
  JvXPButton2d = cerca("JvXPButton2d", vendita ? QStringLiteral("Ricerca Cliente")
                                               : QStringLiteral("Ricerca Fornitore"));
  // The order of the choices is the value of FiltriDettaglioRiepDt::Importo: 0 for any amount, 1
  // for non-zero, 2 for zero.
  RadioGroup1d = new GruppoRadio(p, "RadioGroup1d",
                                 QStringLiteral(" Visualizzare il dettaglio con importo ... "),
                                 {QStringLiteral("qualsiasi"), QStringLiteral("diverso da zero"),
                                  QStringLiteral("uguale a zero")});
  CheckBox10d = casella("CheckBox10d", QStringLiteral("Raggruppare i Servizi uguali"));
  CheckBox11d = casella("CheckBox11d", QStringLiteral("per i primi"));
  SpinEdit11d = CreaControllo<QSpinBox>(p, "SpinEdit11d");
  // Values set from code are held to this range too, so a stored 120 would show as 99.
  SpinEdit11d->setRange(0, 99);
  Label11d = CreaControllo<QLabel>(p, "Label11d", QStringLiteral("caratteri del codice"));
  CheckBox12d = casella("CheckBox12d", QStringLiteral("Visualizza campi aggiuntivi (Prezzi, ...)"));
  CheckBox13d = casella("CheckBox13d", QStringLiteral("Solo colonne significative"));
  CheckBox14d = casella("CheckBox14d", QStringLiteral("Solo righe significative"));
  CheckBox_Somma = casella("CheckBox_Somma", QStringLiteral("Somma per documento"));
  CheckBox_Lotto = casella("CheckBox_Lotto", QStringLiteral("Togli il lotto dal codice"));
  platform::LayoutFinestra(
      p, {LayoutRiga({CheckBox1d, Edit1d, SpeedButton1d, CheckBox2d, CheckBox3d, Elastico{}}),
          LayoutRiga({CheckBox4d, Edit2d, JvXPButton1d, CheckBox5d, CheckBox6d, Elastico{}}),
          LayoutRiga(
              {CheckBox7de, CheckBox7ag, Edit3d, JvXPButton2d, CheckBox8d, CheckBox9d, Elastico{}}),
          LayoutRiga(
              {RadioGroup1d, LayoutColonna({CheckBox12d, CheckBox_Somma, Elastico{}}), Elastico{}}),
          LayoutRiga({CheckBox10d, CheckBox11d, SpinEdit11d, Label11d, Elastico{}}),
          LayoutRiga({CheckBox13d, CheckBox14d, CheckBox_Lotto, Elastico{}}), Elastico{}});
  // One slot serves all the ticks, because each of them can change which other controls of the
  // page are shown.
  for (QCheckBox* c : {CheckBox1d, CheckBox2d, CheckBox3d, CheckBox4d, CheckBox5d, CheckBox6d,
                       CheckBox7de, CheckBox7ag, CheckBox8d, CheckBox9d, CheckBox10d, CheckBox11d,
                       CheckBox12d, CheckBox13d, CheckBox14d, CheckBox_Somma, CheckBox_Lotto})
    connect(c, &QCheckBox::toggled, this, &TFormRiepDt::CheckBox1dClick);
  connect(RadioGroup1d, &GruppoRadio::Cliccato, this, &TFormRiepDt::CheckBox1dClick);
  connect(SpeedButton1d, &QPushButton::clicked, this, &TFormRiepDt::SpeedButton1dClick);
  connect(JvXPButton1d, &QPushButton::clicked, this, &TFormRiepDt::JvXPButton1dClick);
  connect(JvXPButton2d, &QPushButton::clicked, this, &TFormRiepDt::JvXPButton2dClick);
  return p;
}

// Runs near the end of AggiornaVisibilita. The visibility of CheckBox2 is settled first, since the
// box and its other summaries follow it; the second part then decides the detail page from the
// ticks that are both set and shown.
void TFormRiepDt::AggiornaVisibilitaParticolari() {
  CheckBox2->setVisible(dati_.Modo == RiepilogoDocumenti && !RadioButton3->isChecked() &&
                        !RadioButton4->isChecked());
  const bool conDettaglio = !CheckBox2->isHidden();
  CheckBox3->setVisible(conDettaglio);
  // Margins need a sales type and a user with access to purchase costs.
  CheckBox11->setVisible(conDettaglio && DocDiVendita(dati_.Tipo) && AccessoCostiAcquisto());
  CheckBox_Conai->setVisible(ContributoConaiAttivo());
  // The choice on exemption appears only under a ticked and shown "Solo CONAI", and only while
  // ContributoConaiRighe is true.
  const bool esenzione = SpuntataEVisibile(CheckBox_Conai) && ContributoConaiRighe();
  for (QRadioButton* r : {RadioButton_Esenti, RadioButton_NonEs, RadioButton_CoTut})
    r->setVisible(esenzione);
  GroupBox2->setVisible(conDettaglio);

  // One special summary at a time.
  const bool c2 = CheckBox2->isChecked(), c3 = CheckBox3->isChecked(),
             c11 = CheckBox11->isChecked(), conai = CheckBox_Conai->isChecked(),
             iva = CheckBox_IVA->isChecked();
  // Each summary is enabled only while the other four are off. With only CheckBox2 ticked the
  // other four are disabled and CheckBox2 stays enabled, so it can be unticked to free them.
  CheckBox3->setEnabled(!c2 && !c11 && !conai && !iva);
  CheckBox2->setEnabled(!c3 && !c11 && !conai && !iva);
  CheckBox11->setEnabled(!c3 && !c2 && !conai && !iva);
  CheckBox_Conai->setEnabled(!c3 && !c2 && !c11 && !iva);
  CheckBox_IVA->setEnabled(!c3 && !c2 && !conai && !c11);

  // The page of the detail filters.
  const bool margine = SpuntataEVisibile(CheckBox11);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox2d, CheckBox3d, Edit1d, SpeedButton1d})
    w->setVisible(CheckBox1d->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox5d, CheckBox6d, Edit2d, JvXPButton1d})
    w->setVisible(CheckBox4d->isChecked());
  // This row serves two ticks, the party and the additional columns, so either of them brings up
  // the shared text and its search button.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox8d, CheckBox9d, Edit3d, JvXPButton2d})
    w->setVisible(CheckBox7de->isChecked() || CheckBox7ag->isChecked());
  // Grouping and "Somma per documento" exclude each other by hiding: a ticked sum hides the
  // grouping here, and a ticked grouping hides the sum below.
  CheckBox10d->setVisible(!margine && !CheckBox_Somma->isChecked());
  RadioGroup1d->setVisible(!margine);
  CheckBox12d->setVisible(!margine);
  const bool raggruppa = CheckBox10d->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox11d, CheckBox13d, CheckBox14d})
    w->setVisible(raggruppa);
  // Reads the hidden flag of RadioGroup1d set a few lines above, so it has to come after it; a
  // shown margin summary therefore hides the sum as well.
  CheckBox_Somma->setVisible(!RadioGroup1d->isHidden() && CheckBox2->isChecked() && !raggruppa);
  CheckBox_Lotto->setVisible(raggruppa && ProduzioneAttiva());
  Label11d->setVisible(raggruppa && CheckBox11d->isChecked());
  SpinEdit11d->setVisible(raggruppa && CheckBox11d->isChecked());

  const bool tab = margine || SpuntataEVisibile(CheckBox2);
  // Hiding the tab leaves the page in the tab widget, so indexOf keeps finding it.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Dettaglio), tab);
  // With no detail page to show, the tab widget appears only on request through "Mostra Altri
  // Filtri".
  PageControl1->setVisible(tab || CheckBox_AltriFiltri->isChecked());
  // The tab just shown comes to the front.
  if (tab && !tabDettaglioVisibile_) PageControl1->setCurrentWidget(TabSheet_Dettaglio);
  // The remembered state makes the tab come forward only when it changes from hidden to shown.
  // Otherwise each refresh would take the user away from the page being filled in.
  tabDettaglioVisibile_ = tab;
  // Equality here means the remembered state is out of date: hidden now but remembered as shown,
  // or the reverse. The dialog is resized only then, and a height set by the user survives the
  // other refreshes.
  if (PageControl1->isHidden() == paginaVisibile_) {
    paginaVisibile_ = !PageControl1->isHidden();
    AdattaAltezza();
  }
}

// Resizes the dialog so that the scrolled choices fit without scrolling where the screen allows.
// It does nothing before the dialog is shown, when the heights do not yet mean anything, nor when
// the scroll area is not found by its name.
void TFormRiepDt::AdattaAltezza() {
  if (!isVisible()) return;
  auto* area = findChild<QScrollArea*>(QStringLiteral("ScrollBox_Scelte"));
  if (area == nullptr || area->widget() == nullptr) return;
  const QScreen* schermo = screen();
  // Keeps 40 pixels below the usable height of the screen; 630 stands in when there is no screen
  // to ask.
  const int massima = schermo != nullptr ? schermo->availableGeometry().height() - 40 : 630;
  // Replaces the present height of the viewport with the height the content asks for, keeping the
  // rest of the dialog. At 600 high with a viewport of 400 and content of 520, the wanted height
  // is 720.
  const int voluta = height() - area->viewport()->height() + area->widget()->sizeHint().height();
  resize(width(), std::clamp(voluta, minimumSizeHint().height(), std::max(massima, 200)));
}

void TFormRiepDt::CheckBox2Click() {
  AggiornaVisibilita();
}

void TFormRiepDt::CheckBox1dClick() {
  AggiornaVisibilita();
}

void TFormRiepDt::SpeedButton1dClick() {
  ScegliInArchivio(ArchivioArticoli, 1, Edit1d);
}

// Searches on field 3, the one that also names CheckBox4d; an archive choice replaces the
// description text only.
void TFormRiepDt::JvXPButton1dClick() {
  ScegliInArchivio(ArchivioArticoli, 3, Edit2d);
}

// The archive follows the type: customers for sales documents, suppliers for the others.
void TFormRiepDt::JvXPButton2dClick() {
  ScegliInArchivio(DocDiVendita(dati_.Tipo) ? ArchivioClienti : ArchivioFornitori, 1, Edit3d);
}

// Lets a double click take back the choice between collected and not collected. With both buttons
// off LeggiControlli returns FiltroIncasso 0, and the detail summary can be offered again, as
// CheckBox2 hides while either is on.
void TFormRiepDt::DeselezionaRadio(QRadioButton* pulsante) {
  // An exclusive radio button cannot be unchecked by itself.
  pulsante->setAutoExclusive(false);
  pulsante->setChecked(false);
  // Exclusivity must come back, or the two buttons could later be on together.
  pulsante->setAutoExclusive(true);
  AggiornaVisibilita();
}

// QRadioButton has no double-click signal, so the dialog's eventFilter calls this and
// RadioButton4DblClick.
void TFormRiepDt::RadioButton3DblClick() {
  DeselezionaRadio(RadioButton3);
}

void TFormRiepDt::RadioButton4DblClick() {
  DeselezionaRadio(RadioButton4);
}

// Writes the detail filters into their controls for RiempiControlli; LeggiControlliDettaglio is
// its counterpart and a new filter needs a line in both. Changed ticks run AggiornaVisibilita on
// the way, so the page is already consistent while it is being filled.
void TFormRiepDt::ImpostaFiltriDettaglio(const FiltriDettaglioRiepDt& f) {
  CheckBox1d->setChecked(f.Codice);
  Edit1d->setText(f.TestoCodice);
  CheckBox2d->setChecked(f.CodiceInizia);
  CheckBox3d->setChecked(f.CodiceContiene);
  CheckBox4d->setChecked(f.Descrizione);
  Edit2d->setText(f.TestoDescrizione);
  CheckBox5d->setChecked(f.DescrInizia);
  CheckBox6d->setChecked(f.DescrContiene);
  CheckBox7de->setChecked(f.Destinatario);
  CheckBox7ag->setChecked(f.ColonneAggiuntive);
  Edit3d->setText(f.TestoDestinatario);
  CheckBox8d->setChecked(f.DestInizia);
  CheckBox9d->setChecked(f.DestContiene);
  // The stored index is limited by the number of choices in the group before it is set.
  RadioGroup1d->ImpostaItemIndex(LimitaIndice(f.Importo, RadioGroup1d->Conta()));
  CheckBox10d->setChecked(f.Raggruppa);
  CheckBox11d->setChecked(f.ParteCodice);
  SpinEdit11d->setValue(f.CaratteriCodice);
  CheckBox12d->setChecked(f.CampiAggiuntivi);
  CheckBox13d->setChecked(f.SoloColonne);
  CheckBox14d->setChecked(f.SoloRighe);
  CheckBox_Somma->setChecked(f.Somma);
  CheckBox_Lotto->setChecked(f.TogliLotto);
}

// Collects the detail filters for LeggiControlli. Unlike that method it does not look at
// visibility: a tick that is set but hidden comes back as true, and its text is returned even when
// the tick is off.
FiltriDettaglioRiepDt TFormRiepDt::LeggiControlliDettaglio() const {
  FiltriDettaglioRiepDt f;
  f.Codice = CheckBox1d->isChecked();
  f.TestoCodice = Edit1d->text();
  f.CodiceInizia = CheckBox2d->isChecked();
  f.CodiceContiene = CheckBox3d->isChecked();
  f.Descrizione = CheckBox4d->isChecked();
  f.TestoDescrizione = Edit2d->text();
  f.DescrInizia = CheckBox5d->isChecked();
  f.DescrContiene = CheckBox6d->isChecked();
  f.Destinatario = CheckBox7de->isChecked();
  f.ColonneAggiuntive = CheckBox7ag->isChecked();
  f.TestoDestinatario = Edit3d->text();
  f.DestInizia = CheckBox8d->isChecked();
  f.DestContiene = CheckBox9d->isChecked();
  // A group without a choice gives -1, which is read as 0, any amount.
  f.Importo = std::max(RadioGroup1d->ItemIndex(), 0);
  f.Raggruppa = CheckBox10d->isChecked();
  f.ParteCodice = CheckBox11d->isChecked();
  f.CaratteriCodice = SpinEdit11d->value();
  f.CampiAggiuntivi = CheckBox12d->isChecked();
  f.SoloColonne = CheckBox13d->isChecked();
  f.SoloRighe = CheckBox14d->isChecked();
  f.Somma = CheckBox_Somma->isChecked();
  f.TogliLotto = CheckBox_Lotto->isChecked();
  return f;
}

// Chooses the page in front when the dialog opens, after the controls are filled. The detail page
// needs both its tab shown and CheckBox2 ticked; when the tab is there for the margin summary,
// index 0, "Altri Filtri", is opened instead.
void TFormRiepDt::ImpostaPaginaAttiva() {
  const bool dettaglio = PageControl1->isTabVisible(PageControl1->indexOf(TabSheet_Dettaglio)) &&
                         CheckBox2->isChecked();
  PageControl1->setCurrentIndex(dettaglio ? PageControl1->indexOf(TabSheet_Dettaglio) : 0);
}

}  // namespace qo
