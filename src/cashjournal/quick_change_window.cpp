/*
 * Runs the modal window from which entries of an account are changed or deleted over a period.
 * ApriModificaRapida saves the active account, shows the window, keeps its dates and table for the
 * next opening and then restores the account. Inside, the radio buttons choose the operation and
 * AggiornaAspetto shows the controls that go with it. BitBtn1Click and BitBtn4Click first pass
 * through Preparazione, then make the chosen account active, because the functions they call work
 * on the active account and receive only dates and options.
 */
#include "cashjournal/quick_change_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_window_parts.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

// Period of the last window closed, kept while the program runs. An invalid date means none yet,
// and the constructor then uses its own starting dates.
QDate DataDalModificaRapida;
QDate DataAlModificaRapida;

void AzzeraStatoModificaRapida() {
  DataDalModificaRapida = QDate();
  DataAlModificaRapida = QDate();
}

namespace {

using platform::CreaControllo;

// Five characters is also the length to which ApplicaModificaRiga cuts the new codes of the table.
QString CodiceNormalizzato(const QString& testo) {
  return NormalizzaCodMov(testo, true).left(5);
}

// Indexed by Modo, in the same order as HelpModo: 0 changes only, 1 changes and deletion, 2
// deletion only.
const char* const CaptionModo[3] = {"Modifica rapida delle registrazioni",
                                    "Modifica / Cancellazione rapida delle registrazioni",
                                    "Cancellazione rapida delle registrazioni"};
const char* const HelpModo[3] = {"prima_nota\\modifica.html", "prima_nota\\modifica_cancella.html",
                                 "prima_nota\\cancella.html"};

}  // namespace

// A modo outside 0-2 becomes 0, which keeps the caption and help arrays within bounds and leaves
// deletion hidden. CodiceRisultato starts as the code received, so closing the window without a
// change hands the same code back.
TFormpModDaa::TFormpModDaa(QWidget* genitore, const QString& codice, bool sceltaConto, int modo)
    : FinestraModale(genitore, "TFormpModDaa",
                     QStringLiteral("Modifica / Cancel. rapida delle registrazioni")),
      CodiceIniziale(codice),
      CodiceRisultato(codice),
      Modo(modo < 0 || modo > 2 ? 0 : modo) {
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Sul Conto"));
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setMinimumWidth(240);
  DateTimePicker1 = platform::CreaCampoData(this, "DateTimePicker1");
  DateTimePicker2 = platform::CreaCampoData(this, "DateTimePicker2");
  RadioButton1 = CreaControllo<QRadioButton>(
      this, "RadioButton1", QStringLiteral("modifica le registrazioni dal codice"));
  Edit1 = CreaControllo<QLineEdit>(this, "Edit1");
  Label5 = CreaControllo<QLabel>(this, "Label5", QStringLiteral("al codice"));
  Edit2 = CreaControllo<QLineEdit>(this, "Edit2");
  for (QLineEdit* e : {Edit1, Edit2}) e->setMaximumWidth(90);
  Button_RicGpp1 = CreaControllo<QPushButton>(this, "Button_RicGpp1", QStringLiteral("..."));
  Button_RicGpp2 = CreaControllo<QPushButton>(this, "Button_RicGpp2", QStringLiteral("..."));
  RadioButton4 = CreaControllo<QRadioButton>(
      this, "RadioButton4",
      QStringLiteral("modifica le registrazioni specificate nella seguente tabella ..."));
  RadioButton2 = CreaControllo<QRadioButton>(
      this, "RadioButton2", QStringLiteral("Convertire in ") + QStringLiteral("Lire"));
  RadioButton3 = CreaControllo<QRadioButton>(this, "RadioButton3",
                                             QStringLiteral("Cancella le registrazioni"));
  Panel_Tab = CreaControllo<QWidget>(this, "Panel_Tab");
  // Row 0 holds the titles, which leaves 100 rows for codes.
  StringGrid1 = new platform::Griglia(Panel_Tab, "StringGrid1", ColonneTabellaCodici, 101, 1, 0);
  StringGrid1->ImpostaModifica(true);
  BitBtn4 =
      CreaControllo<QPushButton>(Panel_Tab, "BitBtn4", QStringLiteral("Ricerca Codici utilizzati"));
  CheckBox1 =
      CreaControllo<QCheckBox>(Panel_Tab, "CheckBox1", QStringLiteral("solo i vecchi codici"));
  BitBtn5 = CreaControllo<QPushButton>(Panel_Tab, "BitBtn5", QStringLiteral("Azzera Tabella"));
  BitBtn_SelCod =
      CreaControllo<QPushButton>(Panel_Tab, "BitBtn_SelCod", QStringLiteral("Seleziona Codici"));
  BitBtn7 = CreaControllo<QPushButton>(Panel_Tab, "BitBtn7", QStringLiteral("Decodifica Codici"));
  BitBtn6 = CreaControllo<QPushButton>(Panel_Tab, "BitBtn6", QStringLiteral("Ordina Tabella"));
  platform::LayoutFinestra(
      Panel_Tab, {platform::LayoutRiga({BitBtn4, CheckBox1, BitBtn5, BitBtn_SelCod, BitBtn7,
                                        BitBtn6, platform::Elastico{}}),
                  StringGrid1});
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Modifica"));
  Label6 = CreaControllo<QLabel>(this, "Label6", QString());
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  auto* pannello =
      Contenitore(platform::LayoutRiga({BitBtn1, Label6, platform::Elastico{}, BitBtn3, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Label1, ComboBox1, platform::Elastico{}}),
             platform::LayoutRiga({CreaControllo<QLabel>(this, "Label2", QStringLiteral("dal")),
                                   DateTimePicker1,
                                   CreaControllo<QLabel>(this, "Label3", QStringLiteral(" al ")),
                                   DateTimePicker2, platform::Elastico{}}),
             platform::LayoutRiga({RadioButton1, Edit1, Button_RicGpp1, Label5, Edit2,
                                   Button_RicGpp2, platform::Elastico{}}),
             RadioButton4, Panel_Tab, RadioButton2, RadioButton3, platform::Elastico{}, pannello});
  // The same 270 is used in AggiornaAspetto as the height without the table; the two must change
  // together.
  resize(760, 270);

  QString caption;
  PrefissoCaption(QString::fromUtf8(CaptionModo[Modo]), caption);
  setWindowTitle(caption);
  // Set before AggiornaAspetto runs, because it reads RadioButton1's hidden state. The tests use
  // isHidden() since isVisible() is false for every control until the window itself is shown.
  RadioButton1->setVisible(Modo < 2);
  RadioButton4->setVisible(Modo < 2);
  RadioButton3->setVisible(Modo > 0);
  (Modo < 2 ? RadioButton1 : RadioButton3)->setChecked(true);
  if (sceltaConto) {
    CaricaComboConti(ComboBox1, false);
    SelezionaComboTestoOk(ComboBox1, DesContoAttivo);
  } else {
    // The hidden combo also tells the click handlers to leave the active account as it is.
    ComboBox1->setVisible(false);
    Label1->setText(QStringLiteral("Sul Conto ") + DesContoAttivo);
  }
  Edit1->setText(codice);
  // 1 January of the active account's year, or of the working year when the account has none.
  const QDate primo(AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro, 1, 1);
  DateTimePicker1->setDate(DataDalModificaRapida.isValid() ? DataDalModificaRapida : primo);
  DateTimePicker2->setDate(DataAlModificaRapida.isValid() ? DataAlModificaRapida : DataLavoroQ());
  for (int c = 0; c < ColonneTabellaCodici; ++c)
    StringGrid1->ImpostaCella(c, 0, TitoliTabellaCodici().at(c));
  // With deletion only, the table cannot be chosen and its file is not read.
  if (!RadioButton4->isHidden()) ImpostaRigheTabella(CaricaTabellaModDaa());
  ImpostaAspettoGriglia(*StringGrid1);
  // Called once by hand, because the signals are connected only below: the values set so far have
  // not triggered it.
  AggiornaAspetto();

  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
    connect(r, &QRadioButton::toggled, this, [this] { AggiornaAspetto(); });
  for (QDateEdit* d : {DateTimePicker1, DateTimePicker2})
    connect(d, &QDateEdit::dateChanged, this, [this] { AggiornaAspetto(); });
  // setText does not emit editingFinished, so a code put in by the constructor or by ScegliCodice
  // does not pass here; BitBtn1Click normalizes both codes again before using them.
  for (QLineEdit* e : {Edit1, Edit2})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      if (!e->text().isEmpty()) e->setText(CodiceNormalizzato(e->text()));
    });
  // textActivated comes only from a choice by the user, not from selecting an item in code.
  connect(ComboBox1, &QComboBox::textActivated, this, [this](const QString& testo) {
    ImpostaContoAttivo(testo);
    AggiornaAspetto();
  });
  connect(Button_RicGpp1, &QPushButton::clicked, this, [this] { ScegliCodice(Edit1); });
  connect(Button_RicGpp2, &QPushButton::clicked, this, [this] { ScegliCodice(Edit2); });
  // Serves both the button and a double click. The code goes into "al cod." of the current row
  // whichever column was clicked, and the title row is left out.
  auto selezionaCodice = [this] {
    if (!ComboBox1->isHidden()) ImpostaContoAttivo(ComboBox1->currentText());
    const QString scelto = GruppiCodMovDisponibili() ? ScegliCodMovGruppo(false, false, false)
                                                     : ScegliCodMov(false, false, false);
    const int riga = StringGrid1->currentRow();
    if (!scelto.isEmpty() && riga >= 1) StringGrid1->ImpostaCella(1, riga, scelto);
  };
  connect(BitBtn_SelCod, &QPushButton::clicked, this, selezionaCodice);
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, selezionaCodice);
  // Descriptions are looked up for the "dal cod." column. The shared code list is loaded for this
  // loop only and emptied after it; rows without a code keep the description they have.
  connect(BitBtn7, &QPushButton::clicked, this, [this] {
    CaricaCodiciMov(PercorsoCodiciMov(), true);
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
      if (!TestoVuoto(StringGrid1->Cella(0, r)))
        StringGrid1->ImpostaCella(4, r, DescrizioneCodMovLista(StringGrid1->Cella(0, r)));
    SvuotaCodiciMov();
  });
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    if (PoniDomanda(QString(), QStringLiteral("Confermi azzeramento tabella?"), false, false) == 1)
      SvuotaRigheGriglia(*StringGrid1, 1);
  });
  // The order of the rows matters to the change as well as to the eye: EVC01 to EVC02 before EVC02
  // to EVC03 turns EVC01 into EVC03, while the opposite order stops at EVC02.
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    OrdinamentoGriglia o;
    // currentColumn() is -1 when no cell is current; the first column is then used.
    o.colonna = std::max(StringGrid1->currentColumn(), 0);
    o.ultimaRiga = UltimaRigaUsata(*StringGrid1, 0, ColonneTabellaCodici - 1);
    // The use counts must be compared as numbers: as text, "10" would come before "9".
    o.numerico = o.colonna == 2;
    OrdinaRigheGriglia(*StringGrid1, o);
  });
  connect(BitBtn4, &QPushButton::clicked, this, &TFormpModDaa::BitBtn4Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpModDaa::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [this] { ApriHelp(QString::fromUtf8(HelpModo[Modo])); });
}

// Reads down to the last used row, so blank rows in between are kept and those at the end are not.
// Each row has all five cells, which lets callers use at(0) and at(1) without a check.
QList<RigaTabellaCodici> TFormpModDaa::RigheTabella() const {
  QList<RigaTabellaCodici> righe;
  const int ultima = UltimaRigaUsata(*StringGrid1, 0, ColonneTabellaCodici - 1);
  for (int r = 1; r <= ultima; ++r) {
    RigaTabellaCodici riga;
    for (int c = 0; c < ColonneTabellaCodici; ++c) riga.append(StringGrid1->Cella(c, r));
    righe.append(riga);
  }
  return righe;
}

void TFormpModDaa::ImpostaRigheTabella(const QList<RigaTabellaCodici>& righe) {
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  // One title row plus 100 blank rows after the data: 3 rows give 104, with the codes in rows 1-3
  // and rows 4-103 free.
  StringGrid1->setRowCount(int(righe.size()) + 101);
  // Clearing comes before filling, so that a shorter table leaves no old rows below it; it starts
  // at row 1 to spare the titles.
  SvuotaRigheGriglia(*StringGrid1, 1);
  for (qsizetype i = 0; i < righe.size(); ++i)
    StringGrid1->Modello().ImpostaRiga(int(i) + 1, righe.at(i));
}

// Sets everything from the current state of the controls and remembers nothing between calls. One
// click on a radio button can bring it here twice, for the button going off and for the one coming
// on, so it must give the same result when repeated.
void TFormpModDaa::AggiornaAspetto() {
  const bool uno = RadioButton1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label5, Edit1, Edit2})
    w->setVisible(uno && !RadioButton1->isHidden());
  // The choosers need code groups, as ScegliCodice opens the choice by group without testing for
  // them.
  const bool gruppi = uno && GruppiCodMovDisponibili();
  Button_RicGpp1->setVisible(gruppi);
  Button_RicGpp2->setVisible(gruppi);
  const bool tabella = RadioButton4->isChecked();
  Panel_Tab->setVisible(tabella);
  // Grows only from the small height, so a window the user has made taller keeps its size while
  // the table is shown. Leaving the table always goes back to 270.
  if (tabella && height() <= 270) resize(width(), 480);
  if (!tabella) resize(width(), 270);
  const QString dal = DateTimePicker1->date().toString(QStringLiteral("dd/MM/yyyy"));
  const QString al = DateTimePicker2->date().toString(QStringLiteral("dd/MM/yyyy"));
  // The period is written into the deletion option itself, so it has to be rebuilt whenever a date
  // changes; that is why both date fields are connected to this method.
  if (RadioButton3->isChecked()) {
    BitBtn1->setText(QStringLiteral("Cancella"));
    RadioButton3->setText(QStringLiteral("ATTENZIONE! Cancella TUTTE le registrazioni dal ") + dal +
                          QStringLiteral(" al ") + al);
  } else {
    BitBtn1->setText(QStringLiteral("Modifica"));
    RadioButton3->setText(QStringLiteral("Cancella le registrazioni"));
  }
  if (DateTimePicker1->date() < QDate(1980, 1, 1))
    Label6->setText(QStringLiteral("Attenzione! Data non corretta, precedente al 1980"));
  RadioButton2->setVisible(ComandiRiservatiOk && !RadioButton1->isHidden());
}

// Returns false when the operation must not start. Only the years are subtracted: from 2010 to
// 2020 gives 10 and no question, from 2010 to 2021 gives 11 and asks. Reversed dates never reach
// the question, as their difference is zero or negative, and end in the error.
bool TFormpModDaa::Preparazione() {
  Label6->clear();
  const QDate dal = DateTimePicker1->date();
  const QDate al = DateTimePicker2->date();
  if (al.year() - dal.year() > 10 &&
      PoniDomanda(QString(), QStringLiteral("Confermi elaborazione superiore a 10 anni?"), false,
                  false) != 1)
    return false;
  if (al < dal) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return false;
  }
  return true;
}

void TFormpModDaa::BitBtn1Click() {
  if (!Preparazione()) return;
  ModificaRapidaRegistrazioni modifica;
  modifica.da = CodiceNormalizzato(Edit1->text());
  modifica.a = CodiceNormalizzato(Edit2->text());
  if (RadioButton1->isChecked()) {
    // Both codes are required: a blank first one would match the entries that have no code, and a
    // blank second one would wipe the code of those found.
    if (modifica.da.isEmpty() || modifica.a.isEmpty()) {
      MostraErrore(QStringLiteral("Codice errato"));
      return;
    }
    modifica.opzione = OpzioneModificaRapida::CambiaCodice;
  } else if (RadioButton4->isChecked()) {
    modifica.opzione = OpzioneModificaRapida::Tabella;
    // Closes the cell still being edited, so that its text is in the grid when the rows are read.
    StringGrid1->ConcludiModifica();
    // Rows with either code blank may be passed on, since ApplicaModificaRiga skips them.
    for (const RigaTabellaCodici& r : RigheTabella()) modifica.tabella.append({r.at(0), r.at(1)});
  } else if (RadioButton2->isChecked()) {
    modifica.opzione = OpzioneModificaRapida::Converti;
  } else {
    // Reached with RadioButton3, the last of the four options.
    modifica.opzione = OpzioneModificaRapida::Cancella;
  }
  if (!ComboBox1->isHidden() && !ComboBox1->currentText().isEmpty())
    ImpostaContoAttivo(ComboBox1->currentText());
  const QDate dal = DateTimePicker1->date();
  const QDate al = DateTimePicker2->date();
  int contatore = 0;
  {
    // The inner block limits the guard to the long operation; it is gone before the result is
    // shown.
    platform::CursoreAttesaGuardia attesa;
    contatore = ModificaRegistrazioniPeriodo(dal.day(), dal.month(), dal.year(), al.day(),
                                             al.month(), al.year(), modifica);
  }
  // The caller follows a code that was renamed: opened with EVC01 and changed to EVC02, the window
  // returns EVC02. This looks at the codes, not at how many entries were changed.
  if (modifica.opzione == OpzioneModificaRapida::CambiaCodice && modifica.da == CodiceIniziale)
    CodiceRisultato = modifica.a;
  // The button's caption becomes part of the message and of the log: "Modifica" with 12 changes
  // gives "Modificate 12 reg.". A conversion also reads as "Modificate".
  const QString testo = TestoRisultatoModifica(BitBtn1->text(), contatore);
  Label6->setText(testo);
  if (contatore > 0) {
    ScriviLog(LogPrimaNotaCassa, testo, 0);
    ScriviLogGenerale(testo, 16);
  }
}

void TFormpModDaa::BitBtn4Click() {
  if (!Preparazione()) return;
  if (!ComboBox1->isHidden() && !ComboBox1->currentText().isEmpty())
    ImpostaContoAttivo(ComboBox1->currentText());
  StringGrid1->ConcludiModifica();
  QList<RigaTabellaCodici> tabella;
  // All grid rows are passed, blank ones at the end included, because RicercaCodiciUtilizzati
  // fills the first blank row it finds. Grid row r becomes element r - 1, and ImpostaRigheTabella
  // puts it back at row r.
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    RigaTabellaCodici riga;
    for (int c = 0; c < ColonneTabellaCodici; ++c) riga.append(StringGrid1->Cella(c, r));
    tabella.append(riga);
  }
  const QDate dal = DateTimePicker1->date();
  const QDate al = DateTimePicker2->date();
  int nuovi = 0;
  int esaminate = 0;
  {
    platform::CursoreAttesaGuardia attesa;
    esaminate = RicercaCodiciUtilizzati(dal.day(), dal.month(), dal.year(), al.day(), al.month(),
                                        al.year(), CheckBox1->isChecked(), tabella, nuovi);
  }
  ImpostaRigheTabella(tabella);
  QString testo;
  // With 40 entries and 3 new codes the label reads "Analizzate 40 reg.   Trovati 3 nuovi codici";
  // with no entries the first part is left out.
  if (esaminate > 0)
    testo = QStringLiteral("Analizzate ") + QString::number(esaminate) + QStringLiteral(" reg.   ");
  if (nuovi == 0)
    testo += QStringLiteral("Nessun nuovo codice trovato");
  else if (nuovi == 1)
    testo += QStringLiteral("Trovato un nuovo codice");
  else
    testo += QStringLiteral("Trovati ") + QString::number(nuovi) + QStringLiteral(" nuovi codici");
  Label6->setText(testo);
}

// The account is made active before the chooser opens, in case the combo shows another one. An
// empty answer leaves the field as it was.
void TFormpModDaa::ScegliCodice(QLineEdit* campo) {
  if (!ComboBox1->isHidden() && !ComboBox1->currentText().isEmpty())
    ImpostaContoAttivo(ComboBox1->currentText());
  const QString scelto = ScegliCodMovGruppo(false, false, false);
  if (!scelto.isEmpty()) campo->setText(scelto);
}

// Returns the code the caller should go on with: the one received when access is refused,
// otherwise the window's CodiceRisultato.
QString ApriModificaRapida(const QString& codice, bool sceltaConto, int modo) {
  if (!ControllaAccesso(13, true, true)) return codice;
  TSaveContoAttivo conto;
  // The window changes the active account as soon as one is chosen in it, so the caller's account
  // is saved before it is built and restored after it is destroyed.
  SalvaContoAttivo(conto);
  QString risultato = codice;
  {
    TFormpModDaa finestra(nullptr, codice, sceltaConto, modo);
    platform::MostraModale(finestra);
    risultato = finestra.CodiceRisultato;
    // The dates are kept however the window was closed, even when nothing was run.
    DataDalModificaRapida = finestra.DateTimePicker1->date();
    DataAlModificaRapida = finestra.DateTimePicker2->date();
    // The table file is rewritten only if the table option is still selected on closing; otherwise
    // the earlier file stays and changes made in the grid are dropped.
    if (finestra.RadioButton4->isChecked()) SalvaTabellaModDaa(finestra.RigheTabella());
  }
  RipristinaContoAttivo(conto);
  return risultato;
}

}  // namespace qo
