/*
 * Runs a modal window that gathers the choices for the VAT registers and the settlement, has them
 * calculated, shows the result in an editable grid and prints it. The widgets are read into one
 * parameter block, the calculation turns that into registro_, and its rows are then copied to the
 * grid. Colours and column positions come from registro_, while the print takes its text from the
 * grid, so the two must belong to the same calculation. Preparation has to come before the window
 * is shown, because it hides the grid and with it the print button until a calculation has run.
 * The surcharge and the credit outlive the window as one text joined by bars.
 */
#include "cashjournal/vat_registers_window.h"

#include "cashjournal/installed_services.h"
#include "cashjournal/journal_windows.h"
#include "documents/store/document_access.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/colours.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

// The series of a type in the check list, its current series ticked; the group is hidden for a
// type with one series.
void MostraSerieRegistro(int tipo, QGroupBox& riquadro, QListWidget& lista) {
  // A type with one series leaves the list as it was; LettereSerie does not read the list for such
  // a type either.
  riquadro.setVisible(!BollettarioUnico(tipo));
  if (BollettarioUnico(tipo)) return;
  lista.clear();
  lista.addItems(ElencoNomiBollettari(tipo));
  SpuntaTuttiLista(lista, false);
  const int corrente = BollettarioCorrente(tipo);
  // The current series may have no row in the list, and then no series is ticked.
  if (corrente >= 0 && corrente < lista.count()) lista.item(corrente)->setCheckState(Qt::Checked);
}

// Drops control characters and the bar, then trims. The bar separates the two stored values, so
// one left inside a value would shift the next when the text is split: "12|5" becomes "125".
QString PulitoRegistro(const QString& testo) {
  QString pulito;
  for (const QChar c : testo)
    if (c.unicode() >= 32 && c != u'|') pulito += c;
  return pulito.trimmed();
}

// The series letters of a side: "A" with a single series, else those ticked.
QString LettereSerie(int tipo, const QListWidget& lista) {
  // The list is not filled for a type with one series, so the letter is fixed here instead of
  // being read from the ticks.
  if (BollettarioUnico(tipo)) return QStringLiteral("A");
  QString lettere;
  // Row position gives the letter, up to twelve rows (A to L). Ticks on rows 0 and 2 give "AC",
  // and no tick gives an empty text. The order of the rows must therefore stay that of the series.
  for (int i = 0; i < lista.count() && i < 12; ++i)
    if (lista.item(i)->checkState() == Qt::Checked) lettere += QChar(u'A' + i);
  return lettere;
}

// The caption tells what the next click will do, not the present state: with stato true the button
// offers to untick all.
void DidascaliaTutti(QPushButton& pulsante, bool stato) {
  pulsante.setText(stato ? QStringLiteral("Disattiva tutti") : QStringLiteral("Attiva tutti"));
  pulsante.setToolTip(stato ? QStringLiteral("Consente di disattivare tutti i bollettari")
                            : QStringLiteral("Consente di attivare tutti i bollettari"));
}

}  // namespace

// "0,5" and "100" are stored as "0,5|100|". The order, surcharge first, must match
// LeggiParametriLiquidazione.
QString ComponiParametriLiquidazione(const QString& maggiorazione, const QString& credito) {
  return PulitoRegistro(maggiorazione) + QLatin1Char('|') + PulitoRegistro(credito) +
         QLatin1Char('|');
}

void LeggiParametriLiquidazione(const QString& testo, QString& maggiorazione, QString& credito) {
  // The closing bar yields a third, empty part that is ignored. QStringList::value returns an
  // empty text for a part that is not there, so an empty or shortened stored text gives empty
  // fields and no index error.
  const QStringList parti = testo.split(QLatin1Char('|'));
  maggiorazione = parti.value(0).trimmed();
  credito = parti.value(1).trimmed();
}

// Creates the widgets, lays them out and only then connects the signals, so that the ticks and
// list entries set along the way do not start handlers while other widgets are still uninitialised
// pointers. The values of a session are set later by PreparaFinestraRegistri.
TFormRegIVA::TFormRegIVA(QWidget* genitore)
    : FinestraModale(genitore, "FormRegIVA",
                     QStringLiteral("Registi IVA Vendite, Acquisti e/o Liquidazione IVA")) {
  CheckBox_Vend = CreaControllo<QCheckBox>(this, "CheckBox_Vend", QStringLiteral("IVA Vendite"));
  CheckBox_Acqu = CreaControllo<QCheckBox>(this, "CheckBox_Acqu", QStringLiteral("IVA Acquisti"));
  CheckBox_Liqu =
      CreaControllo<QCheckBox>(this, "CheckBox_Liqu", QStringLiteral("Liquidazione IVA"));
  for (QCheckBox* c : {CheckBox_Vend, CheckBox_Acqu, CheckBox_Liqu}) c->setChecked(true);
  Edit_Cred = CreaControllo<QLineEdit>(this, "Edit_Cred");
  Edit_Magg = CreaControllo<QLineEdit>(this, "Edit_Magg");
  for (QLineEdit* e : {Edit_Cred, Edit_Magg}) e->setMaximumWidth(110);
  GroupBox_Vend = CreaControllo<QGroupBox>(this, "GroupBox_Vend",
                                           QStringLiteral(" Utilizzare i bollettari Vendita "));
  GroupBox_Acqu = CreaControllo<QGroupBox>(this, "GroupBox_Acqu",
                                           QStringLiteral(" Utilizzare i bollettari Acquisti "));
  CheckListBox_Vend = CreaControllo<QListWidget>(GroupBox_Vend, "CheckListBox_Vend");
  CheckListBox_Acqu = CreaControllo<QListWidget>(GroupBox_Acqu, "CheckListBox_Acqu");
  Button_AttDis_Vend = CreaControllo<QPushButton>(GroupBox_Vend, "Button_AttDis_Vend",
                                                  QStringLiteral("Tutti"));
  Button_AttDis_Acqu = CreaControllo<QPushButton>(GroupBox_Acqu, "Button_AttDis_Acqu",
                                                  QStringLiteral("Tutti"));
  for (QListWidget* l : {CheckListBox_Vend, CheckListBox_Acqu}) l->setMaximumHeight(90);
  platform::LayoutFinestra(GroupBox_Vend, {CheckListBox_Vend, Button_AttDis_Vend});
  platform::LayoutFinestra(GroupBox_Acqu, {CheckListBox_Acqu, Button_AttDis_Acqu});
  SpinEdit3_Anno = CreaControllo<QSpinBox>(this, "SpinEdit3_Anno");
  SpinEdit3_Anno->setRange(1900, 2400);
  ComboBox_Per = CreaControllo<QComboBox>(this, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodoRegistro());
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  Edit3_Titolo = CreaControllo<QLineEdit>(this, "Edit3_Titolo");
  CheckBox_Crea = CreaControllo<QCheckBox>(this, "CheckBox_Crea", QStringLiteral("crea"));
  CheckBox_Crea->setChecked(true);
  SpeedButton_Crea = CreaControllo<QToolButton>(this, "SpeedButton_Crea", QStringLiteral("..."));
  SpeedButton_Crea->setToolTip(QStringLiteral("Crea il titolo"));
  Button_Calc = CreaControllo<QPushButton>(this, "Button_Calc", QStringLiteral("Calcola"));
  Button_St = CreaControllo<QPushButton>(this, "Button_St", QStringLiteral("Stampa"));
  BitBtn_Scad = CreaControllo<QPushButton>(this, "BitBtn_Scad", QStringLiteral("Scadenze"));
  Button_Calcolatrice =
      CreaControllo<QPushButton>(this, "Button_Calcolatrice", QStringLiteral("Calcolatrice"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  Label25 = CreaControllo<QLabel>(this, "Label25", QStringLiteral("Adatta colonne"));
  StringGrid3 = new platform::Griglia(this, "StringGrid3", 11, 2, 1, 0);
  StringGrid3->ImpostaModifica(true);
  // Cells are coloured on request from the current registro_, so the colours follow the latest
  // calculation without being stored in the grid.
  StringGrid3->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    ColoraCella(colonna, riga, aspetto);
  };

  auto etichetta = [this](const char* nome, const QString& testo) -> QWidget* {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  auto* pannello = Contenitore(platform::LayoutRiga(
      {Button_Calc, Button_St, BitBtn_Scad, Button_Calcolatrice, Label25, platform::Elastico{},
       BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {platform::LayoutColonna({CheckBox_Vend, CheckBox_Acqu, CheckBox_Liqu}),
            platform::LayoutModulo(
                {{etichetta("Label_Cred", QStringLiteral("+Credito o -Debito IVA")), Edit_Cred},
                 {etichetta("Label_Magg", QStringLiteral("Maggiorazione %")), Edit_Magg}}),
            GroupBox_Vend, GroupBox_Acqu, platform::Elastico{}}),
       platform::LayoutRiga({etichetta("Label_Anno", QStringLiteral("Anno")), SpinEdit3_Anno,
                             ComboBox_Per,
                             etichetta("Label_Data", QStringLiteral("Come \"Data\" utilizzare: ")),
                             ComboBox1, platform::Elastico{}}),
       platform::LayoutRiga({etichetta("Label_Titolo", QStringLiteral("Titolo")), Edit3_Titolo,
                             CheckBox_Crea, SpeedButton_Crea}),
       StringGrid3, pannello});
  resize(1000, 640);

  connect(CheckBox_Vend, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_Acqu, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_Liqu, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  // A change of period or year rewrites the title only while the box is ticked; with the box
  // unticked, a title typed by hand stays.
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, [this] {
    if (CheckBox_Crea->isChecked()) CreaTitoloRegistro();
  });
  connect(SpinEdit3_Anno, &QSpinBox::valueChanged, this, [this] {
    if (CheckBox_Crea->isChecked()) CreaTitoloRegistro();
  });
  connect(CheckBox_Crea, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(SpeedButton_Crea, &QToolButton::clicked, this, [this] { CreaTitoloRegistro(); });
  // The field is rewritten in normal form when editing ends. setText does not raise
  // editingFinished, so the handler cannot start itself again.
  connect(Edit_Cred, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Cred->text(), 12, true, testo);
    Edit_Cred->setText(testo);
  });
  connect(Edit_Magg, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Magg->text(), 14, true, testo);
    Edit_Magg->setText(testo);
  });
  connect(Button_AttDis_Vend, &QPushButton::clicked, this, [this] { Button_AttDisClick(true); });
  connect(Button_AttDis_Acqu, &QPushButton::clicked, this, [this] { Button_AttDisClick(false); });
  connect(Button_Calc, &QPushButton::clicked, this, [this] { CalcolaRegistriIva(); });
  connect(Button_St, &QPushButton::clicked, this, [this] { StampaRegistroIva(); });
  connect(BitBtn_Scad, &QPushButton::clicked, this,
          [] { ServiziPrimaNota().ApriScadenzario(0, 0, 0); });
  connect(Button_Calcolatrice, &QPushButton::clicked, this,
          [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Label25, &QLabel::linkActivated, this, [this] { StringGrid3->resizeColumnsToContents(); });
  // linkActivated is raised only by an anchor in the text, so the plain caption given at creation
  // is replaced by a link; without it the label would not react to a click.
  Label25->setText(QStringLiteral("<a href=\"#\">Adatta colonne</a>"));
}

void TFormRegIVA::PreparaFinestraRegistri(int anno) {
  // The grid must be hidden before AggiornaVisibilita runs below, since the print button is shown
  // only together with the grid.
  StringGrid3->hide();
  registro_ = RegistroIva();
  // Matches the lists filled below, where at most the current series is ticked, so the first click
  // on either button ticks all.
  tuttiVend_ = tuttiAcqu_ = false;
  SpinEdit3_Anno->setValue(anno > 0 ? anno : AnnoLavoro);
  QString maggiorazione, credito;
  LeggiParametriLiquidazione(RegistroIvaMaggiorazione, maggiorazione, credito);
  Edit_Magg->setText(maggiorazione);
  Edit_Cred->setText(credito);
  ComboBox1->clear();
  ComboBox1->addItems(VociDataRegistro());
  // A stored choice outside the present entries is brought to the nearest end: with three entries,
  // a stored 7 selects index 2.
  ComboBox1->setCurrentIndex(std::clamp(RegistroIvaData, 0, int(VociDataRegistro().size()) - 1));
  // The series lists of each type, the current series ticked.
  MostraSerieRegistro(TipoDocFattura, *GroupBox_Vend, *CheckListBox_Vend);
  MostraSerieRegistro(TipoDocFatturaAcquisto, *GroupBox_Acqu, *CheckListBox_Acqu);
  DidascaliaTutti(*Button_AttDis_Vend, tuttiVend_);
  DidascaliaTutti(*Button_AttDis_Acqu, tuttiAcqu_);
  AggiornaVisibilita();
  // Called directly so that a title is set whatever the state of the box; AggiornaVisibilita
  // writes one only when the box is ticked.
  CreaTitoloRegistro();
}

// Brings every dependent widget in line with the ticks and the grid. It must be called again after
// the grid is shown or hidden, since no signal reports that here.
void TFormRegIVA::AggiornaVisibilita() {
  const bool v = CheckBox_Vend->isChecked();
  const bool a = CheckBox_Acqu->isChecked();
  const bool l = CheckBox_Liqu->isChecked();
  // The settlement needs the series of both sides, so its tick alone shows both groups. A type
  // with one series has nothing to choose and its group stays hidden.
  GroupBox_Vend->setVisible((v || l) && !BollettarioUnico(1));
  GroupBox_Acqu->setVisible((a || l) && !BollettarioUnico(5));
  Button_Calc->setVisible(v || a || l);
  // isHidden is used and not isVisible, because a child widget does not count as visible until its
  // window is on screen, and this also runs before that.
  Button_St->setVisible(!Button_Calc->isHidden() && !StringGrid3->isHidden());
  SpeedButton_Crea->setVisible(!CheckBox_Crea->isChecked());
  // The box and the button take each other's place: ticked shows the box, unticked shows the
  // button that makes the title on demand.
  CheckBox_Crea->setVisible(SpeedButton_Crea->isHidden());
  // Toggling the box itself leaves the title alone. On a direct call sender() is null, and after a
  // calculation it is the calculate button, so in both cases a ticked box rebuilds the title and
  // replaces text typed by hand.
  if (CheckBox_Crea->isChecked() && sender() != CheckBox_Crea) CreaTitoloRegistro();
}

void TFormRegIVA::CreaTitoloRegistro() {
  // The qo:: prefix is required: inside the class the bare name finds this member, which takes no
  // arguments, and hides the free function that composes the text.
  Edit3_Titolo->setText(qo::CreaTitoloRegistro(CheckBox_Vend->isChecked(),
                                               CheckBox_Acqu->isChecked(),
                                               CheckBox_Liqu->isChecked(),
                                               ComboBox_Per->currentIndex(),
                                               SpinEdit3_Anno->value()));
}

void TFormRegIVA::Button_AttDisClick(bool vendite) {
  QListWidget& lista = vendite ? *CheckListBox_Vend : *CheckListBox_Acqu;
  // With fewer than two series there is nothing to switch, and neither flag nor caption changes.
  if (lista.count() < 2) return;
  // A reference, so the flip below changes the member. The flag remembers the last click, not the
  // ticks: rows ticked by hand do not alter it, and the next click still sets the whole list one
  // way.
  bool& stato = vendite ? tuttiVend_ : tuttiAcqu_;
  stato = !stato;
  SpuntaTuttiLista(lista, stato);
  DidascaliaTutti(vendite ? *Button_AttDis_Vend : *Button_AttDis_Acqu, stato);
}

ParametriRegistriIva TFormRegIVA::Parametri() const {
  ParametriRegistriIva p;
  p.Vendite = CheckBox_Vend->isChecked();
  p.Acquisti = CheckBox_Acqu->isChecked();
  p.Liquidazione = CheckBox_Liqu->isChecked();
  p.Anno = SpinEdit3_Anno->value();
  p.Periodo = ComboBox_Per->currentIndex();
  // A combo box with nothing selected returns -1, which becomes the first choice.
  p.SceltaData = std::max(0, ComboBox1->currentIndex());
  p.DataLavoro = DataLavoroQ();
  p.SerieVendite = LettereSerie(1, *CheckListBox_Vend);
  p.SerieAcquisti = LettereSerie(5, *CheckListBox_Acqu);
  // Both amounts are handed over as typed; a text that is not a number comes back as NumeroErrato
  // in the result.
  p.Credito = Edit_Cred->text();
  p.Maggiorazione = Edit_Magg->text();
  return p;
}

// Checks access, calculates, reports and shows, in that order. A refused access returns before
// anything is changed, so the previous table stays on screen and in registro_.
void TFormRegIVA::CalcolaRegistriIva() {
  const ParametriRegistriIva p = Parametri();
  // The settlement draws on both sides, so it requires access to sales (type 1) and to purchases
  // (type 5) even when neither register is ticked.
  if ((p.Vendite || p.Liquidazione) &&
      !ControllaAccesso(ModuloAccessoDocumento(1), false, true))
    return;
  if ((p.Acquisti || p.Liquidazione) &&
      !ControllaAccesso(ModuloAccessoDocumento(5), false, true))
    return;
  // Stored only once access is granted; PreparaFinestraRegistri proposes it the next time.
  RegistroIvaData = p.SceltaData;
  registro_ = CompilaRegistriIva(p);
  // The message does not stop the work: the table is still shown with what the calculation
  // returned.
  if (registro_.NumeroErrato)
    MostraErrore(QStringLiteral("Valore numerico errato (") + p.Credito + QStringLiteral(" / ") +
                 p.Maggiorazione + QStringLiteral(")"));
  // The books left out are named, so that a total is never taken for complete when it is not.
  if (!registro_.Avvisi.isEmpty())
    Avvisa(QStringLiteral("Registro IVA incompleto:\n") + registro_.Avvisi.join(u'\n'));
  MostraRegistro();
  // The grid must be visible before AggiornaVisibilita, or the print button would stay hidden.
  StringGrid3->show();
  StringGrid3->resizeColumnsToContents();
  AggiornaVisibilita();
}

// Replaces the whole content of the grid, so changes typed into the cells are lost at the next
// calculation. Updates are suspended around the filling and must be resumed at the end. Righe[0]
// lands in row 0, which ColoraCella treats as the heading.
void TFormRegIVA::MostraRegistro() {
  StringGrid3->Modello().SospendiAggiornamenti();
  StringGrid3->setColumnCount(registro_.Colonne);
  StringGrid3->setRowCount(static_cast<int>(registro_.Righe.size()));
  for (std::size_t r = 0; r < registro_.Righe.size(); ++r)
    StringGrid3->Modello().ImpostaRiga(static_cast<int>(r), registro_.Righe[r]);
  StringGrid3->Modello().RiprendiAggiornamenti();
}

void TFormRegIVA::ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const {
  // The column positions depend on the layout, settlement only or full, so they are asked for
  // again and not assumed.
  const ColonneRegistroIva c = ColonneRegistro(registro_.SoloLiquidazione);
  const QColor verde(0x00, 0x80, 0x00), rosso(0xFF, 0x00, 0x00);
  // The test for a first row above 0 tells a real block from an absent one; without it, a range of
  // 0 to 0 would colour the heading row.
  if (colonna == c.Debito || (riga >= registro_.PrimaVendite && riga <= registro_.UltimaVendite &&
                              registro_.PrimaVendite > 0))
    aspetto.testo = verde;
  // Runs after the green rule and wins where both apply: the credit column is red inside the sales
  // rows too, and the debit column turns red inside the purchase rows.
  if (colonna == c.Credito ||
      (riga >= registro_.PrimaAcquisti && riga <= registro_.UltimaAcquisti &&
       registro_.PrimaAcquisti > 0))
    aspetto.testo = rosso;
  // Headings and fixed cells keep the text colour chosen above but skip the backgrounds and the
  // alignment by column.
  if (riga == 0 || aspetto.fissa) {
    aspetto.allineamento = Qt::AlignHCenter;
    return;
  }
  // The current cell keeps its own background, so the selection stays recognisable. Odd rows are
  // white; even rows take 0xE1FFFF, which read as BGR is red FF, green FF, blue E1, a pale yellow.
  if (!aspetto.corrente) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : 0xE1FFFF;  // the tooltip background, BGR
    if (colonna == c.Credito)
      sfondo = CambiaLuminosita(sfondo, -12);
    else if (colonna == c.Descrizione)
      sfondo = CambiaLuminosita(sfondo, -6);
    aspetto.sfondo = platform::ColoreDaBgr(sfondo);
  }
  // Amounts align right so that their digits line up. Codes, dates and numbers are centred, but in
  // the settlement-only layout those columns, except the VAT code, align left.
  if (colonna == c.Imponibile || colonna == c.Imposta || colonna == c.Debito ||
      colonna == c.Credito)
    aspetto.allineamento = Qt::AlignRight;
  else if (colonna == c.CodIva || colonna == c.Data || colonna == c.Prot || colonna == c.NDoc ||
           colonna == c.DataDoc)
    aspetto.allineamento = registro_.SoloLiquidazione && colonna != c.CodIva ? Qt::AlignLeft
                                                                             : Qt::AlignHCenter;
}

int TFormRegIVA::UltimaRigaRegistro() const {
  const ColonneRegistroIva c = ColonneRegistro(registro_.SoloLiquidazione);
  // Searches upwards in the grid and not in registro_, so text typed or erased by the user counts.
  // Row 0 is not examined: a result of 0 means there is nothing below the heading. Text found only
  // outside these columns does not extend the print.
  for (int r = StringGrid3->rowCount() - 1; r > 0; --r)
    for (int k = c.Descrizione; k <= c.Imposta; ++k)
      if (!StringGrid3->Cella(k, r).trimmed().isEmpty()) return r;
  return 0;
}

void TFormRegIVA::StampaRegistroIva() {
  const ColonneRegistroIva c = ColonneRegistro(registro_.SoloLiquidazione);
  // The settlement-only layout is printed up to the tax column; the full one up to its last
  // column, whose index is one less than their number.
  const int ultimaColonna = registro_.SoloLiquidazione ? c.Imposta : c.Numero - 1;
  InsiemeColonne destra = Colonne({c.Imponibile, c.Imposta, c.Debito, c.Credito});
  InsiemeColonne centro = registro_.SoloLiquidazione
                              ? Colonne({c.CodIva})
                              : Colonne({c.Data, c.Prot, c.NDoc, c.DataDoc, c.CodIva});
  // The register's print kind is kept with that of the summary's VAT register (report 22).
  qo::StampaTesto(TabellaDaGriglia(*StringGrid3), 22, 0, ultimaColonna, 0, UltimaRigaRegistro(), 0,
                  InsiemeColonne(), destra, centro, true, configurazioneStampa_,
                  Edit3_Titolo->text(), QString());
}

// The window lives on the stack: MostraModale returns when it is closed, and the fields are read
// before it is destroyed. They are kept however the window was closed, whether or not a
// calculation was made.
void ApriRegistriIva(int anno) {
  TFormRegIVA finestra;
  finestra.PreparaFinestraRegistri(anno);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  RegistroIvaMaggiorazione =
      ComponiParametriLiquidazione(finestra.Edit_Magg->text(), finestra.Edit_Cred->text());
}

}  // namespace qo
