/*
 * Runs the modal window in which a customer's support log is viewed, extended with a new
 * intervention or corrected, and hands the totals back to the caller. ApriHotLine drives it: it
 * builds TFormHotLine, loads the log with PreparaHotLine, sets what the mode permits with
 * AbilitaModificaHotLine and shows the window. The grid's model is the working copy; buffer_ and
 * lettoAllApertura_ go with it to the saving functions, which merge the lines of other stations.
 * The shared HotLineInversaOk tells them how the table is ordered, so it is written back only
 * after the window has closed. The free functions ahead of the window hold rules that need no
 * widgets.
 */
#include "office/support/support_log_window.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/record_editor_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

// Type code of each radio button, in the order of VociTipoHotLine. There is no code 7, so position
// and code part ways at the end: index 7 is code 8 and index 8 is code 9. The functions below use
// the literal length 9, which must follow if an entry is added.
const int HlwCodiciTipo[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

// Captions of the first eleven phrase buttons. A click appends the caption itself to the notes, so
// rewording an entry also changes what is written into the log.
const QStringList& HlwTitoliFrasi() {
  static const QStringList frasi = {
      QStringLiteral("Sull’Anagrafica"), QStringLiteral("Sulle Vendite"),
      QStringLiteral("Sugli Acquisti"),  QStringLiteral("Sugli E/C"),
      QStringLiteral("Sul Magazzino"),   QStringLiteral("Sulla Prima Nota C."),
      QStringLiteral("Sulle Scadenze"),  QStringLiteral("Sull’Analisi dei Dati"),
      QStringLiteral("Sugli Archivi"),   QStringLiteral("- Parametri"),
      QStringLiteral("Sulla Produzione")};
  return frasi;
}

int HlwIntero(const QString& testo) {
  return ConvertiIntero(testo);
}

// The call minutes of the customer card that opened the window; 1 without a card.
int HlwMinutiChiamataScheda() {
  return FormInser != nullptr ? FormInser->MinutiCrono : 1;
}

}  // namespace

// The digit that opens each label is the type code, but the code is taken from the position
// through HlwCodiciTipo, not parsed from the text. Both lists must therefore keep the same order
// and length.
const QStringList& VociTipoHotLine() {
  static const QStringList voci = {
      QStringLiteral("0-Precedente 2011"), QStringLiteral("1-Pacc. Acquistato "),
      QStringLiteral("2-Pacc. Gratis  "),  QStringLiteral("3-Ass. Scaduta   "),
      QStringLiteral("4-Abbuono   "),      QStringLiteral("5-Info    "),
      QStringLiteral("6-Assistenza"),      QStringLiteral("8-Mail"),
      QStringLiteral("9-Teleassistenza")};
  return voci;
}

// An index outside 0..8, including the -1 of a group with nothing selected, gives 0, the same code
// as the first button.
int CodiceVoceTipoHotLine(int indice) {
  return indice >= 0 && indice < 9 ? HlwCodiciTipo[indice] : 0;
}

// The inverse of CodiceVoceTipoHotLine: 8 gives index 7, while a code without a button, such as 7,
// gives -1.
int IndiceTipoHotLine(int tipo) {
  for (int i = 0; i < 9; ++i)
    if (HlwCodiciTipo[i] == tipo) return i;
  return -1;
}

// Phrases of the list box, appended to the notes exactly as written here, with the leading dash
// and any trailing blank. The list is built on the first call and lives until the program ends, so
// the returned reference stays valid.
const QStringList& FrasiHotLine() {
  static const QStringList frasi = {QStringLiteral("- Agenti"),
                                    QStringLiteral("- Aggiornamento Pgm"),
                                    QStringLiteral("- Arrotondamenti"),
                                    QStringLiteral("- Articolo"),
                                    QStringLiteral("- Cancella"),
                                    QStringLiteral("- Carica"),
                                    QStringLiteral("- Cliente"),
                                    QStringLiteral("- Cloud (es Dropbox)"),
                                    QStringLiteral("- Collegamento Remoto <<<"),
                                    QStringLiteral("- Commerciale Info "),
                                    QStringLiteral("- Computo Metrico"),
                                    QStringLiteral("- Configurazione"),
                                    QStringLiteral("- Conservazione #"),
                                    QStringLiteral("- Contabilità - Commercialista"),
                                    QStringLiteral("- DdT"),
                                    QStringLiteral("- Distinta base"),
                                    QStringLiteral("- E-com"),
                                    QStringLiteral("- Elenco Prezzi"),
                                    QStringLiteral("- Errore <<<"),
                                    QStringLiteral("- Esportazione Dati ->"),
                                    QStringLiteral("- Etichette"),
                                    QStringLiteral("- Fattura PA #"),
                                    QStringLiteral("- Fatture"),
                                    QStringLiteral("- Filconad "),
                                    QStringLiteral("- Firma Digitale #"),
                                    QStringLiteral("- Fornitore"),
                                    QStringLiteral("- Importazione Dati <-"),
                                    QStringLiteral("- Incassi"),
                                    QStringLiteral("- Info"),
                                    QStringLiteral("- Installazione"),
                                    QStringLiteral("- Inventario"),
                                    QStringLiteral("- Istruzione del Personale"),
                                    QStringLiteral("- IVA"),
                                    QStringLiteral("- Listini"),
                                    QStringLiteral("- Lotto di Produzione"),
                                    QStringLiteral("- Mail - pec"),
                                    QStringLiteral("- Modifica"),
                                    QStringLiteral("- Modulo pdp"),
                                    QStringLiteral("- Note di credito"),
                                    QStringLiteral("- Notifica di SCARTO #"),
                                    QStringLiteral("- Ordinamento Archivi"),
                                    QStringLiteral("- Ordini"),
                                    QStringLiteral("- Pagamenti"),
                                    QStringLiteral("- Parametri "),
                                    QStringLiteral("- Pdf"),
                                    QStringLiteral("- Personalizzazioni "),
                                    QStringLiteral("- Preventivi"),
                                    QStringLiteral("- Problema non Risolto"),
                                    QStringLiteral("- Recupero Dati"),
                                    QStringLiteral("- Reg. di Cassa"),
                                    QStringLiteral("- Reso"),
                                    QStringLiteral("- Rete #"),
                                    QStringLiteral("- Ri.Ba."),
                                    QStringLiteral("- Ritenuta d'acconto"),
                                    QStringLiteral("- Salvataggio dati"),
                                    QStringLiteral("- Sconti"),
                                    QStringLiteral("- Server"),
                                    QStringLiteral("- Stampa"),
                                    QStringLiteral("- Suggerimento Utile"),
                                    QStringLiteral("- Tecnico Riv - Consulente"),
                                    QStringLiteral("- Tel. ma devo Richiamare"),
                                    QStringLiteral("- Tel. ma non era disponibile"),
                                    QStringLiteral("- Trasferimento Pgm"),
                                    QStringLiteral("- Trasferisci"),
                                    QStringLiteral("- Vendita al Dettaglio")};
  return frasi;
}

// Deduces the type from the words of the description and the minutes, ignoring case; -1 means that
// nothing matched and the caller should leave the type alone. scaduta is set only on the expired
// branch, where the caller has to work out the minutes itself.
int TipoDaDescrizioneHotLine(const QString& descrizione, int durata, bool& scaduta) {
  scaduta = false;
  const QString d = descrizione.trimmed().toUpper();
  // Any description with minutes is taken as a package or an allowance: "Pacchetto gratis" with 60
  // gives type 2, "Pacchetto 10 ore" with 600 gives type 1. The words SCADUTA and TELEASSISTENZA
  // further down therefore count only when the minutes are 0.
  if (!d.isEmpty() && durata != 0) {
    // Tested before GRATIS, so a description holding both words is an allowance (type 4).
    if (d.contains(QLatin1String("ABBUONO"))) return TipoHLAbbuono;
    if (d.contains(QLatin1String("GRATIS"))) return TipoHLPacchettoGratis;
    return TipoHLPacchettoAcquistato;
  }
  if (d.contains(QLatin1String("SCADUTA"))) {
    scaduta = true;
    return TipoHLScaduta;
  }
  if (d.contains(QLatin1String("TELEASSISTENZA"))) return TipoHLTeleassistenza;
  return -1;
}

// Tells whether the minutes left may be written off as expired: the renewal date must be readable
// and near or past, and some minutes must remain.
bool ScadutaConsentitaHotLine(const TotaliMinutiHotLine& totali, double dataLavoro) {
  // Without a renewal there is no expiry: nothing expires (an empty date must not read as
  // day 0, which would expire every minute left).
  int g = 0, m = 0, a = 0;
  if (totali.ScadenzaRinnovo.trimmed().isEmpty() || !LeggiData(totali.ScadenzaRinnovo, g, m, a) ||
      !QDate::isValid(a, m, g))
    return false;
  const double scadenza = DataInDateTime(g, m, a);
  // The write-off opens 14 days before the expiry: with an expiry on day 1000 the limit is 985, so
  // day 985 is refused and day 986 accepted. A remainder of 0.1 minutes or less counts as nothing
  // left.
  return dataLavoro > scadenza - 15 && totali.Rimanenti > 0.1;
}

// Moves a date of the year before the working year into the working year: with 2024, "14/03/2023
// 10:00:00" becomes "14/03/2024 10:00:00". Dates of other years come back unchanged, and so does
// the time.
QString DataDaDoppioClicHotLine(const QString& data, int annoLavoro) {
  QString t = data;
  return t.replace(QString::number(annoLavoro - 1), QString::number(annoLavoro));
}

// Converts the minute totals into the record handed to the customer card. The table must already
// have been totalled, since only the values of t are copied or combined here.
TotaliHotLine TotaliPerSchedaHotLine(const TotaliMinutiHotLine& t) {
  TotaliHotLine s;
  s.tipo = t.UltimoTipo;
  s.numero = t.Chiamate;
  // Rounded to whole minutes before the change to seconds, halves to the even number: 12.5 minutes
  // become 12, hence 720 seconds. The sum below is rounded once, after adding, not term by term.
  s.secondi = int(ArrotondaMinutiHotLine(t.Durata)) * 60;
  s.secondiDisponibili =
      int(ArrotondaMinutiHotLine(t.Ricariche + t.PacchettiGratis + t.Gratis)) * 60;
  s.residuo = t.Rimanenti;
  s.codice = t.UltimaAssistenza;
  s.dataRiferimento = t.ScadenzaRinnovo;
  // The receiver finds these amounts by position, so the order is part of the contract. Gratis
  // appears twice: added to the free packages in the third place and alone in the seventh.
  s.importi = {t.Durata,  t.Ricariche,  t.PacchettiGratis + t.Gratis,
               t.Scaduti, t.Precedente, t.Abbuoni,
               t.Gratis,  t.Addebitati, t.UltimoAnno};
  return s;
}

// --- The window.

TFormHotLine::TFormHotLine(int modo, int tipo, const QString& descrizione, const QString& codice,
                           const QString& programma, const QString& consulente, QWidget* genitore)
    : FinestraModale(genitore, "TFormHotLine", QStringLiteral("Hot Line")),
      modo_(modo),
      tipoDefault_(tipo),
      descrizione_(descrizione),
      codice_(codice.trimmed()),
      programma_(programma),
      consulente_(consulente) {
  using platform::CreaControllo;
  MantieniGeometria();

  // Top bar.
  CheckBox_Inversa =
      CreaControllo<QCheckBox>(this, "CheckBox_Inversa", QStringLiteral("HotLine Inversa"));
  CheckBox_Inversa->setToolTip(QStringLiteral(
      "Indica se si vuole HotLine ordinata in senso Inverso (2019, 2018, 2017, ...)"));
  CheckBox_Modifica =
      CreaControllo<QCheckBox>(this, "CheckBox_Modifica", QStringLiteral("Consentire Modifica"));
  Button_Colonne = CreaControllo<QPushButton>(this, "Button_Colonne", QStringLiteral("<->"));
  Button_Colonne->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  Button_Tp5 = CreaControllo<QPushButton>(this, "Button_Tp5", QStringLiteral("Tp = 5"));
  Button_Riepilogo =
      CreaControllo<QPushButton>(this, "Button_Riepilogo", QStringLiteral("Crea riepilogo Tovk"));
  Button_CancRiepilogo =
      CreaControllo<QPushButton>(this, "Button_CancRiepilogo", QStringLiteral("Cancella"));

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Cod = new QWidget;
  TabSheet_Cod->setObjectName(QStringLiteral("TabSheet_Cod"));
  PageControl1->addTab(TabSheet_Cod, QStringLiteral("Cod. ") + codice_);
  PageControl2 = CreaControllo<QTabWidget>(TabSheet_Cod, "PageControl2");
  TabSheet_Ins = new QWidget;
  TabSheet_Ins->setObjectName(QStringLiteral("TabSheet_Ins"));
  TabSheet_Tot = new QWidget;
  TabSheet_Tot->setObjectName(QStringLiteral("TabSheet_Tot"));
  PageControl2->addTab(TabSheet_Ins, QStringLiteral("Inserimento"));
  PageControl2->addTab(TabSheet_Tot, QStringLiteral("Totali"));
  platform::LayoutFinestra(TabSheet_Cod, {PageControl2})->setContentsMargins(0, 0, 0, 0);

  // "Inserimento".
  QWidget* ins = TabSheet_Ins;
  Edit_Nome = CreaControllo<QLineEdit>(ins, "Edit_Nome");
  Button_TabNome = CreaControllo<QPushButton>(ins, "Button_TabNome", QStringLiteral("..."));
  Edit_Data = CreaControllo<QLineEdit>(ins, "Edit_Data");
  // A flat button that looks like a label: a click on it puts 3 minutes in the duration box.
  Label_Durata = CreaControllo<QPushButton>(ins, "Label_Durata", QStringLiteral("Durata"));
  Label_Durata->setFlat(true);
  Edit_Durata = CreaControllo<QLineEdit>(ins, "Edit_Durata");
  Button_ZeroDurata = CreaControllo<QPushButton>(ins, "Button_ZeroDurata", QStringLiteral("0"));
  Button_ZeroDurata->setToolTip(QStringLiteral("Assegna a zero la durata"));
  ComboBox_Gratis = CreaControllo<QComboBox>(ins, "ComboBox_Gratis");
  // Editable, so more than the 30 minutes offered can be typed. The text is what gets read and set
  // everywhere, and index -1 makes the box start without a choice.
  ComboBox_Gratis->setEditable(true);
  for (int i = 0; i <= 30; ++i) ComboBox_Gratis->addItem(QString::number(i));
  ComboBox_Gratis->setCurrentIndex(-1);
  Button_GratisDurata = CreaControllo<QPushButton>(ins, "Button_GratisDurata", QStringLiteral("="));
  Button_GratisDurata->setToolTip(
      QStringLiteral("Pone uguale i minuti gratis alla durata dell’Hot-line"));
  Label_GratisPerc = CreaControllo<QLabel>(ins, "Label_GratisPerc");
  Edit_NTel = CreaControllo<QLineEdit>(ins, "Edit_NTel");
  Button_ZeroTel = CreaControllo<QPushButton>(ins, "Button_ZeroTel", QStringLiteral("0"));
  Button_ZeroTel->setToolTip(QStringLiteral("Assegna a zero il n. di interventi"));
  Edit_Consulente = CreaControllo<QLineEdit>(ins, "Edit_Consulente");
  Button_TabConsulente =
      CreaControllo<QPushButton>(ins, "Button_TabConsulente", QStringLiteral("..."));
  Edit_Programma = CreaControllo<QLineEdit>(ins, "Edit_Programma");
  Button_TabProgramma =
      CreaControllo<QPushButton>(ins, "Button_TabProgramma", QStringLiteral("..."));
  Edit_Note = CreaControllo<QLineEdit>(ins, "Edit_Note");
  Button_TabNote = CreaControllo<QPushButton>(ins, "Button_TabNote", QStringLiteral("..."));
  Button_CancNote = CreaControllo<QPushButton>(ins, "Button_CancNote", QStringLiteral("X"));
  Button_CancNote->setToolTip(QStringLiteral("Cancella le note"));
  // Built from VociTipoHotLine so that the position of the selected button can be turned into a
  // type code by CodiceVoceTipoHotLine.
  RadioGroup_Tipo = new platform::GruppoRadio(ins, "RadioGroup_Tipo", QStringLiteral(" Tipo "),
                                              VociTipoHotLine(), 3);
  Button_Mail = CreaControllo<QPushButton>(ins, "Button_Mail", QStringLiteral("@"));
  Button_Mail->setToolTip(QStringLiteral("Assegna un intervento per l’assistenza tramite mail"));
  Button_Scaduta = CreaControllo<QPushButton>(ins, "Button_Scaduta", QStringLiteral("Scaduta"));
  Button_Scaduta->setToolTip(QStringLiteral("Imposta scaduta tutta la restante assistenza"));
  Button_CancRigaIns =
      CreaControllo<QPushButton>(ins, "Button_CancRigaIns", QStringLiteral("Cancella riga"));
  ListBox_Frasi = CreaControllo<QListWidget>(ins, "ListBox_Frasi");
  ListBox_Frasi->addItems(FrasiHotLine());
  ListBox_Frasi->setFlow(QListView::TopToBottom);
  ListBox_Frasi->setWrapping(true);
  ListBox_Frasi->setResizeMode(QListView::Adjust);
  ListBox_Frasi->setMinimumHeight(110);
  auto* frasi = new QGridLayout;
  // Twelve buttons in four rows of three. The last has no caption because it adds no phrase: its
  // click clears the notes.
  for (int i = 0; i < 12; ++i) {
    const QByteArray nome = "Button_Frase" + QByteArray::number(i + 1);
    auto* b = CreaControllo<QPushButton>(ins, nome.constData(),
                                         i < 11 ? HlwTitoliFrasi().at(i) : QString());
    Button_Frasi.push_back(b);
    frasi->addWidget(b, i / 3, i % 3);
  }
  for (QLineEdit* e : {Edit_Nome, Edit_Consulente, Edit_Programma, Edit_Note})
    e->setMinimumWidth(170);
  for (QPushButton* b :
       {Button_TabNome, Button_ZeroDurata, Button_GratisDurata, Button_ZeroTel,
        Button_TabConsulente, Button_TabProgramma, Button_TabNote, Button_CancNote})
    b->setFixedWidth(30);
  Button_Mail->setFixedWidth(40);
  Edit_Data->setMinimumWidth(140);
  Edit_Durata->setMinimumWidth(50);
  Edit_NTel->setMinimumWidth(40);
  ComboBox_Gratis->setMinimumWidth(60);
  auto* modulo = new QGridLayout;
  // The widget placed last in each form row advances riga with riga++, so a field added to a row
  // must go before that one or take over the increment.
  int riga = 0;
  const auto etichetta = [ins](const QString& t) { return new QLabel(t, ins); };
  modulo->addWidget(etichetta(QStringLiteral("Nome")), riga, 0);
  modulo->addLayout(platform::LayoutRiga({Edit_Nome, Button_TabNome}), riga, 1);
  modulo->addWidget(etichetta(QStringLiteral("Data")), riga, 2);
  modulo->addWidget(Edit_Data, riga++, 3);
  modulo->addWidget(Label_Durata, riga, 0);
  modulo->addLayout(platform::LayoutRiga({Edit_Durata, Button_ZeroDurata}), riga, 1);
  modulo->addWidget(etichetta(QStringLiteral("Gratis")), riga, 2);
  modulo->addLayout(platform::LayoutRiga({ComboBox_Gratis, Button_GratisDurata, Label_GratisPerc}),
                    riga++, 3);
  modulo->addWidget(etichetta(QStringLiteral("n.Tel.")), riga, 0);
  modulo->addLayout(platform::LayoutRiga({Edit_NTel, Button_ZeroTel}), riga, 1);
  modulo->addWidget(etichetta(QStringLiteral("Consulente")), riga, 2);
  modulo->addLayout(platform::LayoutRiga({Edit_Consulente, Button_TabConsulente}), riga++, 3);
  modulo->addWidget(etichetta(QStringLiteral("Programma")), riga, 0);
  modulo->addLayout(platform::LayoutRiga({Edit_Programma, Button_TabProgramma}), riga, 1);
  modulo->addWidget(etichetta(QStringLiteral("Note")), riga, 2);
  modulo->addLayout(platform::LayoutRiga({Edit_Note, Button_TabNote, Button_CancNote}), riga++, 3);
  // The page scrolls sideways inside a window narrower than its content.
  LayoutPaginaScorrevole(
      ins,
      platform::LayoutRiga({platform::LayoutColonna(
                                {modulo, RadioGroup_Tipo,
                                 platform::LayoutRiga({Button_Mail, Button_Scaduta,
                                                       Button_CancRigaIns, platform::Elastico{}})}),
                            platform::LayoutColonna({ListBox_Frasi, frasi})}));

  // "Totali".
  auto* colonnaTotali = new QGridLayout;
  // Fifteen labels laid out downwards in two columns, eight in the first and seven in the second:
  // index 8 lands at the top of the second. MostraTotaliHotLine fills them by the same index.
  for (int i = 0; i < 15; ++i) {
    const QByteArray nome = "Label_Tot" + QByteArray::number(i + 1);
    auto* l = CreaControllo<QLabel>(TabSheet_Tot, nome.constData());
    l->setFont(QFont(QStringLiteral("Courier New"), 9));
    Label_Totali.push_back(l);
    colonnaTotali->addWidget(l, i % 8, i / 8);
  }
  Button_CancRigaTot = CreaControllo<QPushButton>(TabSheet_Tot, "Button_CancRigaTot",
                                                  QStringLiteral("Cancella riga"));
  platform::LayoutFinestra(
      TabSheet_Tot,
      {colonnaTotali, platform::LayoutRiga({Button_CancRigaTot, platform::Elastico{}}),
       platform::Elastico{}});

  // The log table.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", ColonneHotLine);
  // One fixed row and one fixed column: row 0 holds the headers and column 0 the row numbers,
  // neither of which belongs to an intervention.
  StringGrid1->ImpostaFisse(1, 1);

  // Bottom buttons.
  Button_InserisciRiporta = CreaControllo<QPushButton>(this, "Button_InserisciRiporta",
                                                       QStringLiteral("Inserisci e Riporta"));
  Button_TeleassRiporta = CreaControllo<QPushButton>(this, "Button_TeleassRiporta",
                                                     QStringLiteral("Ins.Teleass. e Rip."));
  Button_TeleassRiporta->setToolTip(QStringLiteral(
      "Inserisce la nuova assistenza come teleassistenza e riporta il tutto nell’anagrafica"));
  Button_SalvaRiporta =
      CreaControllo<QPushButton>(this, "Button_SalvaRiporta", QStringLiteral("Salva e Riporta"));
  Button_Annulla = CreaControllo<QPushButton>(this, "Button_Annulla", QStringLiteral("Annulla"));

  platform::LayoutFinestra(
      this, {platform::LayoutRiga({CheckBox_Inversa, CheckBox_Modifica, Button_Colonne, Button_Tp5,
                                   platform::Elastico{}, Button_Riepilogo, Button_CancRiepilogo}),
             PageControl1, StringGrid1,
             platform::RigaPulsanti({Button_InserisciRiporta, Button_TeleassRiporta,
                                     Button_SalvaRiporta, Button_Annulla})});
  resize(1180, 740);

  // Behaviour.
  connect(Edit_Data, &QLineEdit::editingFinished, this, [this] {
    // Only a text of up to 10 characters, the length of "dd/mm/yyyy", goes through ControllaData.
    // A full "dd/mm/yyyy hh:nn:ss" has 19 and is left as it is, which keeps its time.
    if (Edit_Data->text().size() <= 10) Edit_Data->setText(ControllaData(Edit_Data->text()));
  });
  connect(Label_Durata, &QPushButton::clicked, this,
          [this] { Edit_Durata->setText(QStringLiteral("3")); });
  connect(Button_ZeroDurata, &QPushButton::clicked, this, [this] {
    Edit_Durata->clear();
    Edit_Durata->setFocus();
  });
  connect(Button_GratisDurata, &QPushButton::clicked, this,
          [this] { ComboBox_Gratis->setEditText(Edit_Durata->text()); });
  connect(Button_ZeroTel, &QPushButton::clicked, this, [this] {
    Edit_NTel->clear();
    Edit_NTel->setFocus();
  });
  connect(Button_CancNote, &QPushButton::clicked, this, [this] { Edit_Note->clear(); });
  connect(Button_TabNome, &QPushButton::clicked, this, [this] { ScegliNome(); });
  connect(Button_TabConsulente, &QPushButton::clicked, this, [this] {
    ScegliTabella(QStringLiteral("Consulente"), QStringLiteral("ConsulenteInHL"), Edit_Consulente);
  });
  connect(Button_TabProgramma, &QPushButton::clicked, this, [this] {
    ScegliTabella(QStringLiteral("Programma"), QStringLiteral("ProgrammaInHL"), Edit_Programma);
  });
  connect(Button_TabNote, &QPushButton::clicked, this,
          [this] { ScegliTabella(QStringLiteral("Note"), QStringLiteral("NoteInHL"), Edit_Note); });
  // The index sent with the signal is ignored because AggiornaTeleass reads the selection from the
  // group itself.
  connect(RadioGroup_Tipo, &platform::GruppoRadio::Cliccato, this,
          [this](int) { AggiornaTeleass(); });
  connect(Button_Mail, &QPushButton::clicked, this, [this] {
    // Works only while changes are allowed. Duration and free minutes get the same value, so a
    // mail costs the customer nothing; InserisciInterventoHotLine enforces the same equality for
    // this type.
    if (!modifica_) return;
    Edit_Durata->setText(QStringLiteral("5"));
    ComboBox_Gratis->setEditText(QStringLiteral("5"));
    ImpostaTipo(TipoHLMail);
  });
  connect(Button_Scaduta, &QPushButton::clicked, this, [this] {
    // The order matters: the preparation fills the boxes that the insertion then reads. If the
    // expiry is not allowed nothing is inserted, and if the insertion fails the window stays open
    // with the data still in it.
    if (PreparaScadutaHotLine() && InserisciInterventoHotLine()) Concludi();
  });
  connect(Button_CancRigaIns, &QPushButton::clicked, this, [this] { CancellaRigaCorrente(); });
  connect(Button_CancRigaTot, &QPushButton::clicked, this, [this] { CancellaRigaCorrente(); });
  connect(ListBox_Frasi, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* voce) { AggiungiFrase(voce->text()); });
  for (int i = 0; i < 12; ++i) {
    QPushButton* b = Button_Frasi[std::size_t(i)];
    if (i < 11) {
      connect(b, &QPushButton::clicked, this, [this, b] { AggiungiFrase(b->text()); });
    } else {
      connect(b, &QPushButton::clicked, this, [this] {
        if (modifica_) Edit_Note->clear();
      });
    }
  }
  // Totals are computed again whenever the totals page comes to the front, so rows edited or
  // blanked in the meantime are counted. The page is recognised by its widget, not by a fixed
  // index.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int indice) {
    if (PageControl2->widget(indice) == TabSheet_Tot) MostraTotaliHotLine();
  });
  connect(Button_Tp5, &QPushButton::clicked, this, [this] {
    // Sets type 5 on the rows up to the last dated one, in the table only; the log on the disk
    // changes at the next save. With no dated row ultima is 0 and the loop does nothing.
    const int ultima = UltimaRigaDatataHotLine(Tabella());
    for (int r = 1; r <= ultima; ++r)
      Tabella().ImpostaCella(ColHLTipoIntervento, r, QStringLiteral("5"));
  });
  connect(Button_Riepilogo, &QPushButton::clicked, this, [] {
    if (ConfermaTradotto(QStringLiteral("Confermi creazione riepilogo Tovk")))
      CreaRiepilogoHotLine();
  });
  connect(Button_CancRiepilogo, &QPushButton::clicked, this, [] { CancellaRiepilogoHotLine(); });
  // Connected to clicked and not to toggled: AbilitaModificaHotLine calls setChecked on this same
  // box, which would emit toggled but does not emit clicked.
  connect(CheckBox_Modifica, &QCheckBox::clicked, this,
          [this](bool attiva) { AbilitaModificaHotLine(attiva); });
  connect(Button_Colonne, &QPushButton::clicked, this, [this] {
    InvertiFlag(larghezzaColonne_);
    AdattaColonne();
  });
  connect(Button_InserisciRiporta, &QPushButton::clicked, this, [this] {
    if (InserisciInterventoHotLine()) Concludi();
  });
  connect(Button_TeleassRiporta, &QPushButton::clicked, this, [this] {
    // The type must be set before the insertion, which takes it from the radio group.
    ImpostaTipo(TipoHLTeleassistenza);
    if (InserisciInterventoHotLine()) Concludi();
  });
  connect(Button_SalvaRiporta, &QPushButton::clicked, this, [this] {
    if (SalvaERiporta()) Concludi();
  });
  connect(Button_Annulla, &QPushButton::clicked, this, [this] { reject(); });
  connect(StringGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // The view's row and column are translated into those of the table, which is what
    // DoppioClicTabella expects.
    DoppioClicTabella(Tabella().RigaDaVista(i.row()), Tabella().ColonnaDaVista(i.column()));
  });
}

platform::ModelloGriglia& TFormHotLine::Tabella() {
  return StringGrid1->Modello();
}

int TFormHotLine::TipoScelto() const {
  return CodiceVoceTipoHotLine(RadioGroup_Tipo->ItemIndex());
}

// Selects the button of a type code and then updates the remote-assistance button itself, so
// callers need not rely on a click signal. A code without a button gives index -1.
void TFormHotLine::ImpostaTipo(int tipo) {
  RadioGroup_Tipo->ImpostaItemIndex(IndiceTipoHotLine(tipo));
  AggiornaTeleass();
}

// The remote-assistance button shows only while a new intervention may be inserted (mode 1 with
// changes allowed) and the chosen type is 5 or 6, the two that it can sensibly turn into 9. It
// depends on modifica_, so it must run again after each change of that flag.
void TFormHotLine::AggiornaTeleass() {
  const int tipo = TipoScelto();
  Button_TeleassRiporta->setVisible(modifica_ && modo_ == 1 &&
                                    (tipo == TipoHLInfo || tipo == TipoHLAssistenza));
}

// Loads the log and fills the insertion boxes with their starting values. It runs before
// AbilitaModificaHotLine, which then decides what is enabled and visible.
void TFormHotLine::PreparaHotLine() {
  const bool caricato = CaricaHotLine(Tabella(), buffer_, codice_, HotLineInversaOk, true);
  // The lines as read from the disk, copied before anything changes the buffer. The saving
  // functions compare the file with this copy to recognise lines that another station added since.
  lettoAllApertura_ = buffer_;
  // Without a single line read from the file there is nothing to correct, so saving the table is
  // disabled.
  Button_SalvaRiporta->setEnabled(caricato);
  PageControl1->setTabText(0, QStringLiteral("Cod. ") + codice_);
  ImpostaTipo(tipoDefault_);
  Edit_Nome->setText(descrizione_);
  const QString durata = QString::number(HlwMinutiChiamataScheda());
  Edit_Durata->setText(durata);
  Edit_NTel->setText(QStringLiteral("1"));
  // The day is the working date, the time that of the PC clock: working on 31/12/2023 at 09:15
  // gives "31/12/2023 09:15:00" even if the calendar already says January.
  const QDateTime adesso(DateTimeInQDate(DataLavoro()), AdessoPc().time());
  Edit_Data->setText(adesso.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  Edit_Consulente->setText(consulente_);
  Edit_Programma->setText(programma_);
  Edit_Note->clear();
  // Types 5 and 8 start with all their minutes free; the others start with the box empty.
  ComboBox_Gratis->setEditText(
      tipoDefault_ == TipoHLInfo || tipoDefault_ == TipoHLMail ? durata : QString());
  const int righe = Tabella().Righe();
  // Newest first, the cursor goes to row 1. Oldest first, it goes to the first blank row after the
  // log: 10 lines make a table of 13 rows, and 13 - 2 is row 11. The test on 3 keeps the cursor
  // off the header row in a tiny table.
  const int corrente = HotLineInversaOk || righe <= 3 ? 1 : righe - 2;
  StringGrid1->setCurrentCell(corrente, ColHLDescrizione);
}

// Translates the mode and the permission to change into the state of the controls. Mode 1 opens
// the insertion panel, modes 0 and 2 open the grid for correction, never both, so each mode has
// one way to save.
void TFormHotLine::AbilitaModificaHotLine(bool modifica) {
  modifica_ = modifica;
  CheckBox_Modifica->setChecked(modifica);
  const bool inserimento = modifica && modo_ == 1;
  const bool correzione = modifica && (modo_ == 0 || modo_ == 2);
  std::vector<QWidget*> pannello = {Edit_Nome,       Button_TabNome,      Edit_Data,
                                    Label_Durata,    Edit_Durata,         Button_ZeroDurata,
                                    ComboBox_Gratis, Button_GratisDurata, Edit_NTel,
                                    Button_ZeroTel,  Edit_Consulente,     Button_TabConsulente,
                                    Edit_Programma,  Button_TabProgramma, Edit_Note,
                                    Button_TabNote,  Button_CancNote,     RadioGroup_Tipo,
                                    Button_Mail,     Button_Scaduta,      ListBox_Frasi};
  pannello.insert(pannello.end(), Button_Frasi.begin(), Button_Frasi.end());
  for (QWidget* w : pannello) w->setEnabled(inserimento);
  Button_InserisciRiporta->setVisible(inserimento);
  Button_SalvaRiporta->setVisible(correzione);
  Button_CancRigaIns->setVisible(modifica);
  Button_CancRigaTot->setVisible(modifica);
  Button_Riepilogo->setVisible(modifica);
  // The bulk change to type 5 is offered only when the window was opened with type 5 as its
  // default.
  Button_Tp5->setVisible(modifica && tipoDefault_ == TipoHLInfo);
  StringGrid1->ImpostaModifica(correzione);
  // Comes after modifica_ has been stored, because the visibility of the remote-assistance button
  // depends on it.
  AggiornaTeleass();
}

void TFormHotLine::MostraTotaliHotLine() {
  // Renews the shared TotaliHotLineCorrenti as well as the labels; t refers to that shared record,
  // so its values hold until the next computation.
  CalcolaTotaliHotLine(Tabella());
  const TotaliMinutiHotLine& t = TotaliHotLineCorrenti;
  // Share of the assistance supplied that was free: 30 free minutes out of 120 give 25.
  const double perc = DividiReale(t.Gratis * 100, t.Durata);
  const QString p = FormattaNumero(0, false, perc);
  QString rimanenti = EtichettaValore(QStringLiteral("Rimanenti     "), MinutiTesto(t.Rimanenti));
  if (t.Rimanenti < 0) rimanenti += QStringLiteral(" <<<");
  // One text for each label, in label order, with the last one blank. A line added or removed here
  // must be matched by the label count in the constructor, and the position of rimanenti by the
  // index 6 used for the colour.
  const QStringList testi = {
      EtichettaValore(QStringLiteral("Interventi    "), NumeroTesto7(t.Chiamate)),
      EtichettaValore(QStringLiteral("Durata        "), MinutiTesto(t.Durata)),
      EtichettaValore(QStringLiteral("Ricariche     "), MinutiTestoNonZero(t.Ricariche)),
      EtichettaValore(QStringLiteral("Regalati      "),
                      MinutiTestoNonZero(t.PacchettiGratis + t.Abbuoni)),
      EtichettaValore(QStringLiteral("Addebitati    "), MinutiTesto(t.Addebitati)),
      AllineaSinistra(QStringLiteral("Gratis    ") + p + QLatin1Char('%'), 14) +
          MinutiTesto(t.Gratis),
      rimanenti,
      EtichettaValore(QStringLiteral("Scaduti     "), MinutiTestoNonZero(t.Scaduti)),
      EtichettaValore(QStringLiteral("Abbuoni     "), MinutiTestoNonZero(t.Abbuoni)),
      EtichettaValore(QStringLiteral("Ultimo anno "), MinutiTestoNonZero(t.UltimoAnno)),
      EtichettaValore(QStringLiteral("Num. giorni "), NumeroTesto7(t.NumGiorni)),
      EtichettaValore(QStringLiteral("Ultima HL   "), t.UltimaAssistenza),
      EtichettaValore(QStringLiteral("Precedente  "), MinutiTestoNonZero(t.Precedente)),
      t.UltimoRinnovo.trimmed().isEmpty()
          ? QStringLiteral("Ultimo Rinnovo >>> Nessuno")
          : EtichettaValore(QStringLiteral("Ultimo Rinnovo "),
                            t.UltimoRinnovo + QStringLiteral(" -> ") + t.ScadenzaRinnovo),
      QString()};
  for (std::size_t i = 0; i < Label_Totali.size(); ++i)
    Label_Totali[i]->setText(testi.at(qsizetype(i)));
  // Minutes left are green from zero upwards and red when the customer owes time, the case that
  // also gets the "<<<" mark.
  Label_Totali[6]->setStyleSheet(t.Rimanenti >= 0 ? QStringLiteral("color: rgb(0,128,0);")
                                                  : QStringLiteral("color: red;"));
  Label_GratisPerc->setText(QStringLiteral("Gratis ") + p + QLatin1Char('%'));
}

// Builds a row from the boxes and has it written under the log lock. True only when the row
// reached the disk, and the callers close the window on that result alone.
bool TFormHotLine::InserisciInterventoHotLine() {
  const int tipo = TipoScelto();
  // For types 4, 5 and 8 the free minutes are made equal to the duration, replacing whatever was
  // typed, so these rows charge nothing.
  if (tipo == TipoHLAbbuono || tipo == TipoHLInfo || tipo == TipoHLMail)
    ComboBox_Gratis->setEditText(Edit_Durata->text());
  // Only a warning: with 5 free minutes on a duration of 3 the message appears and the row is
  // inserted all the same.
  if (HlwIntero(ComboBox_Gratis->currentText()) > HlwIntero(Edit_Durata->text()))
    AvvisaTradotto(QStringLiteral("Minuti Gratis > della Durata"));
  RigaHotLine nuova;
  nuova.Descrizione = Edit_Nome->text();
  nuova.DataOra = Edit_Data->text();
  nuova.Minuti = Edit_Durata->text();
  nuova.MinutiGratis = ComboBox_Gratis->currentText();
  nuova.Chiamate = Edit_NTel->text();
  nuova.Consulente = Edit_Consulente->text();
  nuova.Programma = Edit_Programma->text();
  // Type 0 is stored as an empty text, the form in which the log keeps it.
  nuova.TipoIntervento = InteroInTestoVuoto(tipo);
  nuova.Note = Edit_Note->text();
  nuova.CodiceCliente = codice_;
  int riga = 0;
  const bool salvata = InserisciRigaHotLine(Tabella(), buffer_, codice_, HotLineInversaOk, nuova,
                                            lettoAllApertura_, riga);
  // The row number is set by the insertion, as it depends on the order of the table and on the
  // lines merged from other stations. While it is still 0 there is no new row to select.
  if (riga > 0) StringGrid1->setCurrentCell(riga, ColHLDescrizione);
  return salvata;
}

// Fills the boxes for a row that writes off the minutes left, without inserting it. When the
// expiry is not allowed it returns false and leaves the boxes as they were.
bool TFormHotLine::PreparaScadutaHotLine() {
  // The check and the duration below both read the shared totals, so these must first be brought
  // up to date with the table.
  CalcolaTotaliHotLine(Tabella());
  const TotaliMinutiHotLine& t = TotaliHotLineCorrenti;
  if (!ScadutaConsentitaHotLine(t, DataLavoro())) return false;
  ImpostaTipo(TipoHLScaduta);
  Edit_Nome->setText(QStringLiteral("Assistenza Scaduta"));
  Edit_NTel->clear();
  Button_TeleassRiporta->setVisible(false);
  // The log takes whole minutes here: 47.6 left are written off as 48.
  Edit_Durata->setText(QString::number(qint64(ArrotondaMinutiHotLine(t.Rimanenti))));
  return true;
}

bool TFormHotLine::SalvaERiporta() {
  // Ends the cell edit in progress before the table is read, so that the value being typed is part
  // of what is saved.
  StringGrid1->ConcludiModifica();
  return SalvaModificheHotLine(Tabella(), buffer_, codice_, HotLineInversaOk, lettoAllApertura_);
}

// Closes the window after a successful save. riporta_ is set before accept() because ApriHotLine
// reads it once the modal loop ends; Annulla goes through reject() and does not set it.
void TFormHotLine::Concludi() {
  riporta_ = true;
  accept();
}

// Appends with a blank in front, so phrases can be chained: "- Stampa" and then "- Pdf" on empty
// notes give " - Stampa - Pdf". The focus moves to the notes so that typing can go on from there.
void TFormHotLine::AggiungiFrase(const QString& frase) {
  if (!modifica_) return;
  Edit_Note->setText(Edit_Note->text() + QLatin1Char(' ') + frase);
  Edit_Note->setFocus();
}

void TFormHotLine::ScegliTabella(const QString& titolo, const QString& tabella,
                                 QLineEdit* casella) {
  // valore starts as the text of the box and is written back whatever the outcome, so a table
  // closed without changing it leaves the box as it was.
  QString valore = casella->text();
  ApriTabella(titolo, titolo, tabella, valore, -1, true, true, false, casella->text());
  casella->setText(valore);
}

void TFormHotLine::ScegliNome() {
  QString valore = Edit_Nome->text();
  ApriTabella(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("NomeInHL"), valore,
              -1, true, true, false, Edit_Nome->text());
  Edit_Nome->setText(valore);
  // Past this point the entry was confirmed, and its comment, left in CommentoScelto by the table
  // window, is taken as the duration. Without confirmation type, duration and calls stay
  // untouched.
  if (!TabellaConfermata) return;
  Edit_Durata->setText(CommentoScelto.trimmed());
  bool scaduta = false;
  // The duration has to be in its box already, because the minutes decide the type: an entry
  // "Pacchetto Gratis" with the comment "60" gives type 2. An unknown description keeps the chosen
  // name and duration but leaves the type alone.
  const int tipo =
      TipoDaDescrizioneHotLine(Edit_Nome->text(), HlwIntero(Edit_Durata->text()), scaduta);
  if (tipo < 0) return;
  ImpostaTipo(tipo);
  // An expiry entry brings no minutes of its own, so the duration becomes whatever is left
  // according to totals computed at this moment.
  if (scaduta) {
    CalcolaTotaliHotLine(Tabella());
    Edit_Durata->setText(
        QString::number(qint64(ArrotondaMinutiHotLine(TotaliHotLineCorrenti.Rimanenti))));
  }
  Edit_NTel->clear();
  Button_TeleassRiporta->setVisible(false);
}

// Copies a value from an old row into the insertion boxes as a starting point: column 1 into the
// name, column 2 into the date, moved to the working year, and a click on another column brings
// the notes.
void TFormHotLine::DoppioClicTabella(int riga, int colonna) {
  if (riga < 1 || riga >= Tabella().Righe()) return;
  if (colonna == ColHLDescrizione) {
    Edit_Nome->setText(Tabella().Cella(ColHLDescrizione, riga));
  } else if (colonna == ColHLDataOra) {
    Edit_Data->setText(DataDaDoppioClicHotLine(Tabella().Cella(ColHLDataOra, riga), AnnoLavoro));
  } else {
    Edit_Note->setText(Tabella().Cella(ColHLNote, riga));
  }
}

void TFormHotLine::CancellaRigaCorrente() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1 || riga >= Tabella().Righe()) return;
  // The row is blanked, not removed, and keeps its number in column 0. A row without a date is no
  // intervention, so the next save, which takes the dated rows, drops it; until then the file is
  // unchanged.
  for (int c = 1; c < ColonneHotLine; ++c) Tabella().ImpostaCella(c, riga, QString());
}

// Measures all the columns over all the rows, header included. The flag switched by Button_Colonne
// chooses between the two width arguments, 0 and 40.
void TFormHotLine::AdattaColonne() {
  AdattaColonneGriglia(*StringGrid1, 0, ColonneHotLine - 1, 0, Tabella().Righe() - 1, -1,
                       larghezzaColonne_ != 0 ? 0 : 40, false);
}

void TFormHotLine::FormShow() {
  AdattaColonne();
  if (!HotLineInversaOk && Tabella().Righe() > 3) {
    const int riga = StringGrid1->currentRow();
    if (riga > 0) {
      StringGrid1->setCurrentCell(riga, ColHLDescrizione);
      // Scrolls so that the cursor row, near the end of the log, has a few rows below it: for row
      // 101 with 20 visible rows the top becomes 101 - 16 = 85. The outer max keeps the top off
      // the header, the inner one copes with a very low grid. It needs the number of visible rows,
      // hence its place here and not in PreparaHotLine.
      StringGrid1->ImpostaRigaInAlto(
          std::max(1, riga - std::max(1, StringGrid1->RigheVisibili() - 4)));
    }
  }
}

// The columns are fitted after the base class has handled the new size. StringGrid1 must exist by
// the first resize event.
void TFormHotLine::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

// --- The entry.

bool ApriHotLine(int modo, int tipo, const QString& destinazione, const QString& utente,
                 const QString& campo6, const QString& codice, TotaliHotLine& totali) {
  // Cleared before anything else, so a caller whose window was cancelled receives empty totals and
  // not old ones.
  totali = TotaliHotLine{};
  TFormHotLine f(modo, tipo, destinazione, codice, campo6, utente);
  f.CheckBox_Inversa->setChecked(HotLineInversaOk);
  f.PreparaHotLine();
  // Only mode 1 opens ready for changes; modes 0 and 2 start locked until the person ticks
  // CheckBox_Modifica. It follows PreparaHotLine so that the type chosen there is taken into
  // account.
  f.AbilitaModificaHotLine(modo == 1);
  bool riporta = false;
  // Mode 3 shows no window: the log is loaded and its totals are returned. With scrivi false
  // SalvaHotLine only rebuilds the local buffer and the file is not written.
  if (modo == 3) {
    QStringList buffer;
    SalvaHotLine(f.Tabella(), buffer, codice, false);
    riporta = true;
  } else {
    f.PageControl2->setCurrentWidget(modo != 0 ? f.TabSheet_Ins : f.TabSheet_Tot);
    if (modo == 1) f.Edit_Durata->setFocus();
    // Also needed when the insertion page is in front, since it fills the percentage label there
    // and the shared totals.
    f.MostraTotaliHotLine();
    platform::MostraModale(f);
    riporta = f.Riporta();
  }
  if (riporta) {
    // Computed again from the table as it stands after the save, so the new row and the lines
    // merged from other stations are included.
    CalcolaTotaliHotLine(f.Tabella());
    totali = TotaliPerSchedaHotLine(TotaliHotLineCorrenti);
  }
  // Stored even after a cancel, and only now: the table keeps the order it was loaded in, and the
  // saving functions rely on the flag to know that order. The new choice takes effect at the next
  // opening.
  HotLineInversaOk = f.CheckBox_Inversa->isChecked();
  return riporta;
}

}  // namespace qo
