/*
 * Runs a grid print from the caller's table to the chosen output, with a parameters window in
 * between. StampaGriglia joins the last run's parameters with the settings file, builds the
 * working grid and shows TFormAntStGrf in a loop: the window closes with an action, the routine
 * carries it out, and the window opens again until it is closed without one. Riempi and
 * MostraGrigliaLavoro put the values into the window; Leggi and LeggiGrigliaLavoro take them out,
 * so edits count once they are read back. A direct PDF skips the window. ParametriGriglia and
 * StampaTabellareOk carry choices to the next print.
 */
#include "printing/text/grid_print_window.h"
#include "foundation/dates/dates.h"
#include "platform/colours.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/scroll_area.h"
#include "foundation/files/file_names.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/preview/page_preview_window.h"
#include "printing/text/grid_print_files.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/company_identity.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "printing/text/installed_services.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextStream>

namespace qo {

using platform::CreaControllo;

namespace {

QSpinBox* Numero(QWidget* w, const char* nome, int minimo, int massimo) {
  auto* s = CreaControllo<QSpinBox>(w, nome);
  // The spin box clamps what setValue gets, so a margin of 200 from a settings file shows, and is
  // read back, as 150.
  s->setRange(minimo, massimo);
  return s;
}

QListWidget* ListaSpunte(QWidget* w, const char* nome) { return CreaControllo<QListWidget>(w, nome); }

// Ticks item i when letter i of the choice is "S". A text shorter than the list leaves the rest
// unticked: "SN" over three columns ticks just the first. Setting a tick sends itemChanged, so the
// slots connected to a list already run while it is being filled.
void RiempiLista(QListWidget* l, const QStringList& voci, const QString& scelte, bool tutte) {
  l->clear();
  for (int i = 0; i < voci.size(); ++i) {
    auto* v = new QListWidgetItem(voci[i], l);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    const bool sì = tutte || (i < scelte.size() && scelte.at(i) == u'S');
    v->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
  }
}

// The reverse of RiempiLista: one letter per item, in list order, so letter i belongs to source
// column i.
QString SceltaLista(const QListWidget* l) {
  QString s;
  for (int i = 0; i < l->count(); ++i)
    s += l->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return s;
}

void SpuntaTutti(QListWidget* l, bool sì) {
  for (int i = 0; i < l->count(); ++i)
    l->item(i)->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
}

// An empty memo splits into one empty text, which is dropped here so that it gives no lines. With
// several blank lines at the end one is lost and the others stay.
QStringList RigheMemo(const QPlainTextEdit* m) {
  QStringList r = m->toPlainText().split(u'\n');
  if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
  return r;
}

// A missing or unreadable file counts as no lines, and whatever was read before a failure is
// thrown away.
QStringList LeggiRigheFile(const QString& percorso) {
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) righe.clear();
  return righe;
}

}  // namespace

namespace {

QPushButton* Pulsante(QWidget* w, const char* nome, const QString& testo,
                      const QString& suggerimento = QString()) {
  auto* b = CreaControllo<QPushButton>(w, nome, testo);
  if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
  return b;
}

// The button itself shows the colour; the number stays in the caller's member, as the style sheet
// is not read back.
void MostraColore(QPushButton* b, int colore) {
  const QColor c = platform::ColoreDaBgr(colore);
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

// The rows 2 onward of the working grid are data rows; rows 0 and 1 hold the source numbers
// and the titles.
constexpr int PrimaRigaDati = 2;

}  // namespace

// Builds the pages and connects the buttons; no parameter values are set here. Riempi and
// MostraGrigliaLavoro must follow before the window is shown, and the caller sets titoloDefault,
// percorsoDefault and scriviPdf.
TFormAntStGrf::TFormAntStGrf(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("FormAntStGrf"));
  setWindowTitle(QStringLiteral("Parametri di Stampa"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  BitBtn1_Ant = CreaControllo<QPushButton>(this, "BitBtn1_Ant", QStringLiteral("Anteprima"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn_Pdf = CreaControllo<QPushButton>(this, "BitBtn_Pdf", QStringLiteral("PDF ->"));
  Button_Email = CreaControllo<QPushButton>(this, "Button_Email", QStringLiteral("Email"));
  Button_exp = CreaControllo<QPushButton>(this, "Button_exp", QStringLiteral("Esporta"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  Button_Salva = Pulsante(this, "Button_Salva", QStringLiteral("Memorizza"),
                          QStringLiteral("Memorizza la configurazione dei parametri utilizzati "
                                         "nella finestra"));
  Button_Carica = Pulsante(this, "Button_Carica", QStringLiteral("Carica"),
                           QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_ApriPdf = Pulsante(this, "Button_ApriPdf", QStringLiteral("Cartella PDF"),
                            QStringLiteral("Apre la cartella contenete i file PDF"));

  // "Parametri"
  auto* parametri = new QWidget;
  SpinEdit1 = Numero(parametri, "SpinEdit1", 0, 999);
  SpinEdit2 = Numero(parametri, "SpinEdit2", 0, 150);
  SpinEdit3 = Numero(parametri, "SpinEdit3", 0, 150);
  SpinEdit4 = Numero(parametri, "SpinEdit4", 0, 150);
  SpinEdit5 = Numero(parametri, "SpinEdit5", 0, 150);
  Panel6 = CreaControllo<QPushButton>(parametri, "Panel6");
  ComboBox2 = CreaControllo<QComboBox>(parametri, "ComboBox2");
  // The list offers some spacings but other text can be typed too, so Leggi has to check it.
  ComboBox2->setEditable(true);
  ComboBox2->addItems({"1,00", "1,05", "1,10", "1,20", "1,50", "1,80", "2,00", "2,20", "2,50",
                       "3,00", "3,50"});
  SpinEdit6 = Numero(parametri, "SpinEdit6", 0, 100);
  SpinEdit8 = Numero(parametri, "SpinEdit8", -20, 20);
  TrackBar1 = CreaControllo<QSlider>(parametri, "TrackBar1");
  TrackBar1->setOrientation(Qt::Horizontal);
  // The same limits to which both settings readers clamp the zoom.
  TrackBar1->setRange(-7, 10);
  ComboBox_St = CreaControllo<QComboBox>(parametri, "ComboBox_St");
  ComboBox_St->addItems({QStringLiteral("Qualsiasi"), QStringLiteral("Orizzontale"),
                         QStringLiteral("Verticale")});
  CheckListBox1 = ListaSpunte(parametri, "CheckListBox1");
  Button_SelTutti = CreaControllo<QPushButton>(parametri, "Button_SelTutti",
                                               QStringLiteral("Seleziona tutti"));
  Button_DeselTutti = CreaControllo<QPushButton>(parametri, "Button_DeselTutti",
                                                 QStringLiteral("Deseleziona tutti"));
  Label_NCol = CreaControllo<QLabel>(parametri, "Label_NCol");
  CheckBox_Campi = CreaControllo<QCheckBox>(parametri, "CheckBox_Campi", QStringLiteral("Salva"));
  RadioGroup_TpSt = new platform::GruppoRadio(parametri, "RadioGroup_TpSt",
                                              QStringLiteral(" Prossima stampa "));
  RadioGroup_TpSt->ImpostaVoci({QStringLiteral("Testo -> Word"), QStringLiteral("Tabellare")});
  Button4_Def = Pulsante(parametri, "Button4_Def", QStringLiteral("Salva in Default"));
  Button4_DelDef = Pulsante(parametri, "Button4_DelDef",
                            QStringLiteral("Cancella i parametri impostati di Default"),
                            QStringLiteral("Cancella i parametri impostati di Default e, alla "
                                           "successiva stampa tabellare, propone quelli "
                                           "d'installazione"));
  CheckBox_AntAuto =
      CreaControllo<QCheckBox>(parametri, "CheckBox_AntAuto", QStringLiteral("Anteprima automatica"));
  CheckBox_MailAuto = CreaControllo<QCheckBox>(parametri, "CheckBox_MailAuto",
                                               QStringLiteral("Invio Email in modo automatico"));
  const auto etichetta = [](QWidget* w, const QString& t) { return new QLabel(t, w); };
  auto* colonne = new QWidget;
  platform::LayoutFinestra(
      colonne, {etichetta(colonne, QStringLiteral(" Dati da stampare ")), CheckListBox1,
                platform::LayoutRiga({Button_SelTutti, Button_DeselTutti, Label_NCol,
                                      CheckBox_Campi, platform::Elastico{}})});
  auto* contenutoParametri = new QWidget;
  platform::LayoutFinestra(
      contenutoParametri,
      {platform::LayoutRiga(
           {platform::LayoutModulo(
                {{etichetta(parametri, QStringLiteral("N. copie")), SpinEdit1},
                 {etichetta(parametri, QStringLiteral("Margine Sx")), SpinEdit2},
                 {etichetta(parametri, QStringLiteral("Margine Dx")), SpinEdit3},
                 {etichetta(parametri, QStringLiteral("Margine Superiore")), SpinEdit4},
                 {etichetta(parametri, QStringLiteral("Margine Inferiore")), SpinEdit5},
                 {etichetta(parametri, QStringLiteral("Colore delle linee")), Panel6},
                 {etichetta(parametri, QStringLiteral("Interlinea")), ComboBox2},
                 {etichetta(parametri, QStringLiteral("Spazio fra i blocchi")), SpinEdit6},
                 {etichetta(parametri, QStringLiteral("Aumento/riduzione carattere di stampa")),
                  SpinEdit8},
                 {etichetta(parametri, QStringLiteral("Ingrandimento anteprima")), TrackBar1},
                 {etichetta(parametri, QStringLiteral("Orientamento")), ComboBox_St}}),
            colonne}),
       platform::LayoutRiga({RadioGroup_TpSt, platform::LayoutColonna({Button4_Def, Button4_DelDef}),
                             platform::LayoutColonna({CheckBox_AntAuto, CheckBox_MailAuto}),
                             platform::Elastico{}})});
  platform::LayoutFinestra(parametri, {platform::AreaScorrevole(parametri, "ScrollParametri",
                                                                contenutoParametri)});
  PageControl1->addTab(parametri, QStringLiteral("Parametri"));

  // " Dati "
  auto* dati = new QWidget;
  StringGridVis = new platform::Griglia(dati, "StringGridVis", 1, 3, 1, 0);
  StringGridVis->ImpostaModifica(true);
  SpinEdit_MaxCar = Numero(dati, "SpinEdit_MaxCar", 0, 999);
  BitBtn6 = Pulsante(dati, "BitBtn6", QStringLiteral("Carattere"));
  CheckBox6 = CreaControllo<QCheckBox>(dati, "CheckBox6", QStringLiteral("Stampa griglia"));
  CheckBox7 = CreaControllo<QCheckBox>(dati, "CheckBox7", QStringLiteral("Media colonne"));
  CheckBox_mnc = CreaControllo<QCheckBox>(dati, "CheckBox_mnc",
                                          QStringLiteral("Modifica dati prima riga/colonna"));
  CheckBox_tc = CreaControllo<QCheckBox>(dati, "CheckBox_tc", QStringLiteral("Tronca dati"));
  Button_Canc = Pulsante(dati, "Button_Canc", QStringLiteral("Cancella riga"),
                         QStringLiteral("Cancella la riga attiva"));
  Button_InsRiga = Pulsante(dati, "Button_InsRiga", QStringLiteral("Inserisci riga"),
                            QStringLiteral("Inserisce una nuova riga prima della riga attiva"));
  CheckBox_Rin = CreaControllo<QCheckBox>(dati, "CheckBox_Rin", QStringLiteral("Rinumera"));
  Button_Ordina = Pulsante(dati, "Button_Ordina", QStringLiteral("Ordina"));
  CheckBox_Tg = CreaControllo<QCheckBox>(dati, "CheckBox_Tg", QStringLiteral("Taglia"));
  CheckBox_OrdCol = CreaControllo<QCheckBox>(dati, "CheckBox_OrdCol",
                                             QStringLiteral("Mantieni l'ordine delle colonne"));
  CheckBox11 = CreaControllo<QCheckBox>(dati, "CheckBox11",
                                        QStringLiteral("Spaziare le colonne come in tabella"));
  Button_Tab = Pulsante(dati, "Button_Tab", QStringLiteral("Tag"),
                        QStringLiteral("Visualizza la tabella con i Tag per personalizzare la "
                                       "stampa del dato"));
  CheckBox_Pag =
      CreaControllo<QCheckBox>(dati, "CheckBox_Pag", QStringLiteral("Stampare in N. Pagina"));
  auto* strumenti = new QWidget;
  platform::LayoutFinestra(
      strumenti,
      {platform::LayoutRiga({etichetta(strumenti, QStringLiteral("Max car. colonna")),
                             SpinEdit_MaxCar, BitBtn6, CheckBox6, CheckBox7, CheckBox_mnc,
                             CheckBox_tc, Button_Canc, Button_InsRiga}),
       platform::LayoutRiga({CheckBox_Rin, Button_Ordina, CheckBox_Tg, CheckBox_OrdCol,
                             CheckBox11, Button_Tab, CheckBox_Pag, platform::Elastico{}})});
  platform::LayoutFinestra(
      dati, {StringGridVis, platform::RigaScorrevole(dati, "ScrollStrumentiDati", strumenti)});
  PageControl1->addTab(dati, QStringLiteral(" Dati "));

  // "Intestazione"
  auto* intestazione = new QWidget;
  CheckBox2 = CreaControllo<QCheckBox>(intestazione, "CheckBox2", QStringLiteral("Stampare "));
  CheckBox3 = CreaControllo<QCheckBox>(intestazione, "CheckBox3",
                                       QStringLiteral("su ogni inizio pag."));
  CheckBox4 = CreaControllo<QCheckBox>(intestazione, "CheckBox4", QStringLiteral("con bordo"));
  BitBtn5 = Pulsante(intestazione, "BitBtn5", QStringLiteral("Carattere"));
  CheckBox8 =
      CreaControllo<QCheckBox>(intestazione, "CheckBox8", QStringLiteral("Salva Intestazione"));
  JvXPButton1 = Pulsante(intestazione, "JvXPButton1", QStringLiteral("Ins. Intestazione"),
                         QStringLiteral("Inserisce nell'intestazione i dati dell'utente"));
  JvXPButton2 = Pulsante(intestazione, "JvXPButton2", QStringLiteral("Cancella Int."));
  JvXPButton4 = Pulsante(intestazione, "JvXPButton4", QStringLiteral("Cancella Dati"));
  MemoIniz1 = CreaControllo<QPlainTextEdit>(intestazione, "MemoIniz1");
  MemoIniz2 = CreaControllo<QPlainTextEdit>(intestazione, "MemoIniz2");
  Edit1 = CreaControllo<QLineEdit>(intestazione, "Edit1");
  CheckBox10 = CreaControllo<QCheckBox>(intestazione, "CheckBox10", QStringLiteral("Salva"));
  JvXPButton8 = Pulsante(intestazione, "JvXPButton8", QStringLiteral("..."),
                         QStringLiteral("Assegna il titolo di default"));
  JvXPButton9 = Pulsante(intestazione, "JvXPButton9", QStringLiteral("Titoli"));
  CheckBoxIm2 = CreaControllo<QCheckBox>(intestazione, "CheckBoxIm2", QStringLiteral("Inserire"));
  EditIm2 = CreaControllo<QLineEdit>(intestazione, "EditIm2");
  EditIm2->setPlaceholderText(
      QStringLiteral("Nome del file (bmp/jpg/jpeg/png) contenente il logo o l'immagine che si "
                     "vuole inserire "));
  ButtonIm2 = Pulsante(intestazione, "ButtonIm2", QStringLiteral("Sfoglia..."));
  // The box is edited in whole millimetres; Riempi rounds the stored values to them.
  SpinEditIm2x1 = Numero(intestazione, "SpinEditIm2x1", 0, 500);
  SpinEditIm2x2 = Numero(intestazione, "SpinEditIm2x2", 0, 500);
  SpinEditIm2y1 = Numero(intestazione, "SpinEditIm2y1", 0, 500);
  SpinEditIm2y2 = Numero(intestazione, "SpinEditIm2y2", 0, 500);
  ButtonDefIm2 = Pulsante(intestazione, "ButtonDefIm2", QStringLiteral("Default"),
                          QStringLiteral("Imposta i dati di Default"));
  CheckBox_CtrX2 = CreaControllo<QCheckBox>(intestazione, "CheckBox_CtrX2", QStringLiteral("Centra"));
  CheckBox_CtrY2 = CreaControllo<QCheckBox>(intestazione, "CheckBox_CtrY2", QStringLiteral("Centra"));
  auto* contenutoIntestazione = new QWidget;
  platform::LayoutFinestra(
      contenutoIntestazione,
      {platform::LayoutRiga({CheckBox2, CheckBox3, CheckBox4, BitBtn5, CheckBox8, JvXPButton1,
                             JvXPButton2, JvXPButton4, platform::Elastico{}}),
       etichetta(contenutoIntestazione, QStringLiteral("  Intestazione ")), MemoIniz1,
       etichetta(contenutoIntestazione,
                 QStringLiteral(" Dati personalizzabili e salvabili nella configurazione da "
                                "aggiungere all’intestazione ")),
       MemoIniz2,
       platform::LayoutRiga({etichetta(contenutoIntestazione, QStringLiteral("Titolo")), Edit1,
                             CheckBox10, JvXPButton8, JvXPButton9}),
       etichetta(contenutoIntestazione, QStringLiteral(" Immagine / Logo ")),
       platform::LayoutRiga({CheckBoxIm2, EditIm2, ButtonIm2, ButtonDefIm2}),
       platform::LayoutRiga({etichetta(contenutoIntestazione, QStringLiteral("da X1")),
                             SpinEditIm2x1,
                             etichetta(contenutoIntestazione, QStringLiteral("a X2 (=0 auto)")),
                             SpinEditIm2x2, CheckBox_CtrX2,
                             etichetta(contenutoIntestazione, QStringLiteral("da Y1")),
                             SpinEditIm2y1,
                             etichetta(contenutoIntestazione, QStringLiteral("a Y2 (=0 auto)")),
                             SpinEditIm2y2, CheckBox_CtrY2, platform::Elastico{}})});
  platform::LayoutFinestra(intestazione, {platform::AreaScorrevole(
                                             intestazione, "ScrollIntestazione",
                                             contenutoIntestazione)});
  PageControl1->addTab(intestazione, QStringLiteral("Intestazione"));

  // "Note finali"
  auto* note = new QWidget;
  CheckBox1 = CreaControllo<QCheckBox>(note, "CheckBox1", QStringLiteral("Stampare"));
  CheckBox5 = CreaControllo<QCheckBox>(note, "CheckBox5", QStringLiteral("con bordo"));
  BitBtn4 = Pulsante(note, "BitBtn4", QStringLiteral("Carattere"));
  CheckBox9 = CreaControllo<QCheckBox>(note, "CheckBox9", QStringLiteral("Salva Note finali"));
  JvXPButton3 = Pulsante(note, "JvXPButton3", QStringLiteral("Cancella Note"));
  JvXPButton7 = Pulsante(note, "JvXPButton7", QStringLiteral("Cancella Dati"));
  MemoFine1 = CreaControllo<QPlainTextEdit>(note, "MemoFine1");
  MemoFine2 = CreaControllo<QPlainTextEdit>(note, "MemoFine2");
  platform::LayoutFinestra(
      note, {platform::LayoutRiga({CheckBox1, CheckBox5, BitBtn4, CheckBox9, JvXPButton3,
                                   JvXPButton7, platform::Elastico{}}),
             etichetta(note, QStringLiteral(" Note finali ")), MemoFine1,
             etichetta(note, QStringLiteral(" Dati personalizzabili e salvabili nella "
                                            "configurazione da aggiungere alle note finali ")),
             MemoFine2});
  PageControl1->addTab(note, QStringLiteral("Note finali"));

  // "Totali"
  auto* totali = new QWidget;
  CheckBox_StTot =
      CreaControllo<QCheckBox>(totali, "CheckBox_StTot", QStringLiteral("Stampare i Totali "));
  Edit_Tot = CreaControllo<QLineEdit>(totali, "Edit_Tot");
  Edit_Tot->setPlaceholderText(QStringLiteral("Totali"));
  SpinEdit_ColTot = Numero(totali, "SpinEdit_ColTot", 0, 255);
  CheckListBox_Tot = ListaSpunte(totali, "CheckListBox_Tot");
  auto* selTot = Pulsante(totali, "Button_SelTot", QStringLiteral("Seleziona tutti"));
  auto* deselTot = Pulsante(totali, "Button_DeselTot", QStringLiteral("Deseleziona tutti"));
  StringGrid_ArrTot = new platform::Griglia(totali, "StringGrid_ArrTot", 3, 2, 1, 0);
  platform::LayoutFinestra(
      totali, {platform::LayoutRiga({CheckBox_StTot, Edit_Tot,
                                     etichetta(totali, QStringLiteral("sulla colonna")),
                                     SpinEdit_ColTot, platform::Elastico{}}),
               platform::LayoutRiga(
                   {platform::LayoutColonna(
                        {etichetta(totali, QStringLiteral(" Colonne su cui calcolare i totali ")),
                         CheckListBox_Tot, platform::LayoutRiga({selTot, deselTot})}),
                    platform::LayoutColonna(
                        {etichetta(totali, QStringLiteral("Arrotondamento sui totali colonna")),
                         StringGrid_ArrTot})})});
  PageControl1->addTab(totali, QStringLiteral("Totali"));

  // "Stili"
  auto* stili = new QWidget;
  CheckListBox_Grs = ListaSpunte(stili, "CheckListBox_Grs");
  CheckListBox_Red = ListaSpunte(stili, "CheckListBox_Red");
  CheckListBox_Blu = ListaSpunte(stili, "CheckListBox_Blu");
  // Builds one style column. The button slots copy the list pointer because they run long after
  // the constructor has ended; a capture by reference would leave them with a variable that no
  // longer exists.
  const auto colonnaStile = [&](const QString& titolo, QListWidget* lista, const char* sel,
                                const char* desel) {
    auto* s = Pulsante(stili, sel, QStringLiteral("Seleziona tutti"));
    auto* d = Pulsante(stili, desel, QStringLiteral("Deseleziona tutti"));
    connect(s, &QPushButton::clicked, this, [lista] { SpuntaTutti(lista, true); });
    connect(d, &QPushButton::clicked, this, [lista] { SpuntaTutti(lista, false); });
    return platform::LayoutColonna(
        {etichetta(stili, titolo), lista, platform::LayoutRiga({s, d})});
  };
  platform::LayoutFinestra(
      stili, {etichetta(stili, QStringLiteral(" Stili delle colonne ")),
              platform::LayoutRiga(
                  {colonnaStile(QStringLiteral(" Grassetto "), CheckListBox_Grs, "Button_SelGrs",
                                "Button_DeselGrs"),
                   colonnaStile(QStringLiteral(" Colore Rosso "), CheckListBox_Red,
                                "Button_SelRed", "Button_DeselRed"),
                   colonnaStile(QStringLiteral(" Colore Blu "), CheckListBox_Blu,
                                "Button_SelBlu", "Button_DeselBlu")})});
  PageControl1->addTab(stili, QStringLiteral("Stili"));

  platform::LayoutFinestra(
      this, {PageControl1,
             platform::RigaScorrevole(
                 this, "ScrollPulsanti",
                 [&] {
                   auto* barra = new QWidget;
                   platform::LayoutFinestra(
                       barra, {platform::LayoutRiga(
                                  {BitBtn1_Ant, BitBtn2, BitBtn_Pdf, Button_ApriPdf, Button_Email,
                                   Button_exp, Button_Salva, Button_Carica, platform::Elastico{},
                                   BitBtn_Chiudi})});
                   return barra;
                 }())});
  resize(900, 620);

  // The output buttons print nothing themselves: they close the window with an action, and
  // StampaGriglia carries it out and shows the window again.
  connect(BitBtn1_Ant, &QPushButton::clicked, this, [this] { Chiudi(Azione::Anteprima); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Chiudi(Azione::Stampa); });
  connect(BitBtn_Pdf, &QPushButton::clicked, this, [this] {
    // EsportaClick asks for the same access. When it is refused the window stays open.
    if (ControllaAccesso(26, false, true)) Chiudi(Azione::Pdf);
  });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, [this] { Chiudi(Azione::Nessuna); });
  connect(Button_Email, &QPushButton::clicked, this, [this] { InviaEmailGriglia(); });
  connect(Button_exp, &QPushButton::clicked, this, [this] { EsportaClick(); });
  connect(Button_Salva, &QPushButton::clicked, this, [this] { MemorizzaConfigurazione(); });
  connect(Button_Carica, &QPushButton::clicked, this, [this] { CaricaConfigurazione(); });
  connect(Button_ApriPdf, &QPushButton::clicked, this, [] { EsploraCartella(DirScambio); });
  connect(Button4_Def, &QPushButton::clicked, this, [this] { SalvaInDefault(); });
  connect(Button4_DelDef, &QPushButton::clicked, this, [this] { CancellaDefault(); });
  // A click on the next print kind closes the window without printing; StampaGriglia reads the
  // chosen kind after its loop and stores it for the next print.
  connect(RadioGroup_TpSt, &platform::GruppoRadio::Cliccato, this,
          [this] { Chiudi(Azione::Nessuna); });
  connect(Button_SelTutti, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox1, true);
    AggiornaConteggio();
  });
  connect(Button_DeselTutti, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox1, false);
    AggiornaConteggio();
  });
  connect(selTot, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox_Tot, true);
    AggiornaArrotondamenti();
  });
  connect(deselTot, &QPushButton::clicked, this, [this] {
    SpuntaTutti(CheckListBox_Tot, false);
    AggiornaArrotondamenti();
  });
  connect(CheckListBox_Tot, &QListWidget::itemChanged, this, [this] { AggiornaArrotondamenti(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { AggiornaConteggio(); });
  connect(JvXPButton8, &QPushButton::clicked, this, [this] { Edit1->setText(titoloDefault); });
  connect(JvXPButton9, &QPushButton::clicked, this, [this] {
    QString scelto;
    ApriTabella(QStringLiteral("dei titoli"), QStringLiteral("Titolo"),
                QStringLiteral("Titoli_St.tab"), scelto, 0, false, true, false, Edit1->text());
    // An empty result, as when no title was chosen, keeps the present title.
    if (!scelto.isEmpty()) Edit1->setText(scelto);
  });
  connect(Panel6, &QPushButton::clicked, this, [this] {
    coloreLinee_ = ScegliColore(coloreLinee_);
    MostraColore(Panel6, coloreLinee_);
  });
  connect(BitBtn6, &QPushButton::clicked, this,
          [this] { ScegliCarattere(carattereGriglia_, coloreGriglia_); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] {
    ScegliCarattere(carattereIntestazione_, coloreIntestazione_);
    // Both header memos follow the font at once; the parameters get it when Leggi runs.
    for (QPlainTextEdit* m : {MemoIniz1, MemoIniz2}) m->setFont(carattereIntestazione_);
  });
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    ScegliCarattere(carattereNote_, coloreNote_);
    for (QPlainTextEdit* m : {MemoFine1, MemoFine2}) m->setFont(carattereNote_);
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { InserisciIntestazione(); });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] { MemoIniz1->clear(); });
  connect(JvXPButton4, &QPushButton::clicked, this, [this] { MemoIniz2->clear(); });
  connect(JvXPButton3, &QPushButton::clicked, this, [this] { MemoFine1->clear(); });
  connect(JvXPButton7, &QPushButton::clicked, this, [this] { MemoFine2->clear(); });
  connect(ButtonIm2, &QPushButton::clicked, this, [this] { SfogliaImmagine(); });
  connect(ButtonDefIm2, &QPushButton::clicked, this, [this] { ImmagineDefault(); });
  connect(Button_InsRiga, &QPushButton::clicked, this, [this] { InserisciRiga(); });
  connect(Button_Canc, &QPushButton::clicked, this, [this] { CancellaRiga(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { OrdinaClick(); });
  connect(Button_Tab, &QPushButton::clicked, this, [this] { TagClick(); });
  connect(CheckBox_mnc, &QCheckBox::toggled, this, [this](bool sì) {
    // On: the titles and the first column can be edited (one fixed row, no fixed column).
    StringGridVis->ImpostaFisse(sì ? 1 : 2, sì ? 0 : 1);
  });
  connect(StringGrid_ArrTot, &QAbstractItemView::doubleClicked, this,
          [this] { ScegliArrotondamentoRiga(StringGrid_ArrTot->currentRow()); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
    // The " Dati " page shows the columns to print as they are chosen now.
    if (PageControl1->currentIndex() == 1) StringGridVis->viewport()->update();
  });
  // Reads the ticks at painting time, so a repaint is enough after a change. Printed columns are
  // pink, the others white or grey, with odd rows lighter: row 2 of a printed column gets FFE1E1,
  // row 3 FFF2F2. Titles and the first column are then darkened slightly, by a factor of 1.06. A
  // column number beyond the list counts as not printed.
  StringGridVis->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const bool stampata = colonna < CheckListBox1->count() &&
                          CheckListBox1->item(colonna)->checkState() == Qt::Checked;
    const bool alta = riga < PrimaRigaDati;
    const bool dispari = riga % 2 == 1;
    QColor sfondo = stampata ? (dispari || alta ? QColor(0xFF, 0xF2, 0xF2) : QColor(0xFF, 0xE1, 0xE1))
                             : (dispari || alta ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE));
    if (colonna == 0 || alta) sfondo = sfondo.darker(106);
    a.sfondo = sfondo;
    if (stampata && !alta && colonna > 0) a.testo = QColor(0x80, 0x00, 0x00);
  };
  for (QCheckBox* c : {CheckBox2, CheckBox1, CheckBox11, CheckBox_Pag, CheckBoxIm2})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
}

// The action is stored before the dialog ends, because StampaGriglia looks at azione and not at
// the dialog's result. Accept or reject makes no difference to it.
void TFormAntStGrf::Chiudi(Azione a) {
  azione = a;
  if (a == Azione::Nessuna)
    reject();
  else
    accept();
}

void TFormAntStGrf::ScegliCarattere(QFont& carattere, int& colore) {
  (void)colore;
  // The dialog starts from the present font, and a cancelled choice leaves that font alone.
  QFontDialog dialogo(carattere, this);
  dialogo.setObjectName(QStringLiteral("FontDialog1"));
  if (platform::MostraModale(dialogo) == QDialog::Accepted) carattere = dialogo.selectedFont();
}

// Counts the ticked columns; with none the label is blank rather than "0". The data grid is
// repainted too, because its colours depend on the ticks.
void TFormAntStGrf::AggiornaConteggio() {
  int n = 0;
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->checkState() == Qt::Checked) ++n;
  Label_NCol->setText(n > 0 ? QString::number(n) : QString());
  StringGridVis->viewport()->update();
}

// Hides the options that belong to a switch that is off. A hidden control keeps its value, and
// Leggi still reads it, so switching back on brings the earlier choice back. CheckBox7 works the
// other way round and shows while CheckBox11 is off.
void TFormAntStGrf::AggiornaVisibilita() {
  const bool intestazione = CheckBox2->isChecked();
  CheckBox3->setVisible(intestazione);
  CheckBox4->setVisible(intestazione);
  BitBtn5->setVisible(intestazione);
  CheckBox5->setVisible(CheckBox1->isChecked());
  BitBtn4->setVisible(CheckBox1->isChecked());
  CheckBox7->setVisible(!CheckBox11->isChecked());
  const bool immagine = CheckBoxIm2->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{EditIm2, ButtonIm2, ButtonDefIm2,
                                                    SpinEditIm2x1, SpinEditIm2x2, SpinEditIm2y1,
                                                    SpinEditIm2y2, CheckBox_CtrX2, CheckBox_CtrY2})
    w->setVisible(immagine);
}

// Rebuilds the rounding table from nomi_ and arrotondamenti_: row i + 1 belongs to source column
// i, so three columns give four rows. With no columns two rows remain, the titles and one more. A
// code missing from a short list shows as 0, with no description.
void TFormAntStGrf::AggiornaArrotondamenti() {
  platform::Griglia& g = *StringGrid_ArrTot;
  g.setRowCount(std::max<int>(2, int(nomi_.size()) + 1));
  g.ImpostaCella(0, 0, QStringLiteral("Colonna"));
  g.ImpostaCella(1, 0, QStringLiteral("Arrotondamento"));
  g.ImpostaCella(2, 0, QStringLiteral("Codice"));
  for (int i = 0; i < nomi_.size(); ++i) {
    const int codice = i < arrotondamenti_.size() ? arrotondamenti_[i] : 0;
    g.ImpostaCella(0, i + 1, nomi_[i]);
    g.ImpostaCella(1, i + 1, codice > 0 ? DescrizioneArrotondamento(codice) : QString());
    g.ImpostaCella(2, i + 1, QString::number(codice));
  }
  // Rows of totalled columns are coloured from the tick list at painting time, so a tick needs no
  // change to the cells. Row 0 holds the titles and is left alone.
  g.ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (riga < 1) return;
    const int i = riga - 1;
    const bool totale = i < CheckListBox_Tot->count() &&
                        CheckListBox_Tot->item(i)->checkState() == Qt::Checked;
    if (totale) {
      a.sfondo = riga % 2 == 1 ? QColor(0xFF, 0xF2, 0xF2) : QColor(0xFF, 0xE1, 0xE1);
      a.testo = QColor(0xFF, 0x00, 0x00);
    } else if (colonna == 2) {
      a.testo = QColor(0x00, 0x00, 0xFF);
    }
  };
  g.resizeColumnsToContents();
  g.viewport()->update();
}

void TFormAntStGrf::ScegliArrotondamentoRiga(int riga) {
  // Numbers below 1, the title row or no row, are ignored. The code list may be shorter than the
  // columns, so it is filled with zeros first: with two codes and five columns, choosing row 4
  // extends it to five entries and sets entry 3.
  if (riga < 1 || riga > nomi_.size()) return;
  while (arrotondamenti_.size() < nomi_.size()) arrotondamenti_ << 0;
  const int i = riga - 1;
  arrotondamenti_[i] =
      ScegliArrotondamento(QStringLiteral("Colonna N.") + QString::number(riga), arrotondamenti_[i]);
  AggiornaArrotondamenti();
}

// Puts a set of parameters into the controls. nomi_ must be set first, because filling the totals
// list already triggers AggiornaArrotondamenti, which sizes its table by it. The refreshes at the
// end run once more when the values, the rounding codes among them, are in place. The cells of the
// data grid are not filled here: they come from MostraGrigliaLavoro.
void TFormAntStGrf::Riempi(const ParametriStampaGriglia& p, const QStringList& nomi,
                           const QString& maschera) {
  nomi_ = nomi;
  SpinEdit1->setValue(p.copie);
  SpinEdit2->setValue(p.margineSx);
  SpinEdit3->setValue(p.margineDx);
  SpinEdit4->setValue(p.margineSup);
  SpinEdit5->setValue(p.margineInf);
  coloreLinee_ = p.coloreLinee;
  MostraColore(Panel6, coloreLinee_);
  // The spacing is shown in Italian form and cut to two decimals, which is also the precision that
  // Leggi gets back.
  ComboBox2->setCurrentText(QLocale(QLocale::Italian).toString(p.interlinea, 'f', 2));
  SpinEdit6->setValue(p.spazioBlocchi);
  SpinEdit8->setValue(p.variazioneCarattere);
  TrackBar1->setValue(p.zoomAnteprima);
  ComboBox_St->setCurrentIndex(std::clamp(p.orientamento, 0, 2));
  // An empty mask means that every column prints, so it ticks the whole list; in the other lists
  // an empty text ticks none.
  RiempiLista(CheckListBox1, nomi, maschera, maschera.isEmpty());
  CheckBox_Campi->setChecked(p.salvaColonne);
  // The print kind comes from the global switch and not from p, which has no field for it.
  RadioGroup_TpSt->ImpostaItemIndex(StampaTabellareOk ? 1 : 0);
  CheckBox_AntAuto->setChecked(p.anteprimaAutomatica);
  CheckBox_MailAuto->setChecked(p.emailAutomatica);
  SpinEdit_MaxCar->setValue(p.maxCarColonna);
  carattereGriglia_ = p.carattereGriglia;
  carattereIntestazione_ = p.carattereIntestazione;
  carattereNote_ = p.carattereNote;
  coloreGriglia_ = p.coloreGriglia;
  coloreIntestazione_ = p.coloreIntestazione;
  coloreNote_ = p.coloreNote;
  for (QPlainTextEdit* m : {MemoIniz1, MemoIniz2}) m->setFont(carattereIntestazione_);
  for (QPlainTextEdit* m : {MemoFine1, MemoFine2}) m->setFont(carattereNote_);
  CheckBox6->setChecked(p.stampaGriglia);
  CheckBox7->setChecked(p.mediaColonne);
  CheckBox_mnc->setChecked(p.modificaPrimaRiga);
  CheckBox_tc->setChecked(p.troncaDati);
  CheckBox_Tg->setChecked(p.taglia);
  CheckBox_OrdCol->setChecked(p.mantieniOrdine);
  CheckBox11->setChecked(p.spaziaComeTabella);
  CheckBox_Pag->setChecked(p.numeroPagina);
  CheckBox2->setChecked(p.intestazione);
  CheckBox3->setChecked(p.intestazioneOgniPagina);
  CheckBox4->setChecked(p.intestazioneBordo);
  CheckBox8->setChecked(p.salvaIntestazione);
  MemoIniz1->setPlainText(p.righeIntestazione.join(u'\n'));
  MemoIniz2->setPlainText(p.datiIntestazione.join(u'\n'));
  Edit1->setText(p.titolo);
  CheckBox10->setChecked(p.salvaTitolo);
  CheckBoxIm2->setChecked(p.immagine);
  EditIm2->setText(p.fileImmagine);
  // The box can hold fractions of a millimetre in p but shows whole numbers in the window: 142.5
  // appears as 143.
  SpinEditIm2x1->setValue(int(std::lround(p.immX1)));
  SpinEditIm2x2->setValue(int(std::lround(p.immX2)));
  SpinEditIm2y1->setValue(int(std::lround(p.immY1)));
  SpinEditIm2y2->setValue(int(std::lround(p.immY2)));
  CheckBox_CtrX2->setChecked(p.centraX);
  CheckBox_CtrY2->setChecked(p.centraY);
  CheckBox1->setChecked(p.note);
  CheckBox5->setChecked(p.noteBordo);
  CheckBox9->setChecked(p.salvaNote);
  MemoFine1->setPlainText(p.righeNote.join(u'\n'));
  MemoFine2->setPlainText(p.datiNote.join(u'\n'));
  CheckBox_StTot->setChecked(p.totali);
  Edit_Tot->setText(p.etichettaTotali);
  SpinEdit_ColTot->setValue(p.colonnaEtichetta);
  RiempiLista(CheckListBox_Tot, nomi, p.colonneTotali, false);
  RiempiLista(CheckListBox_Grs, nomi, p.grassetto, false);
  RiempiLista(CheckListBox_Red, nomi, p.rosso, false);
  RiempiLista(CheckListBox_Blu, nomi, p.blu, false);
  arrotondamenti_ = p.arrotondamenti;
  AggiornaArrotondamenti();
  AggiornaConteggio();
  AggiornaVisibilita();
}

// Copies the controls into p and the column mask. The line spacing is checked last, so on false p
// and maschera already hold the other window values while p.interlinea keeps its old one. Callers
// that need the earlier values must pass copies, as StampaGriglia does after its loop, or start
// again, as CaricaConfigurazione does.
bool TFormAntStGrf::Leggi(ParametriStampaGriglia& p, QString& maschera) const {
  p.copie = SpinEdit1->value();
  p.margineSx = SpinEdit2->value();
  p.margineDx = SpinEdit3->value();
  p.margineSup = SpinEdit4->value();
  p.margineInf = SpinEdit5->value();
  p.coloreLinee = coloreLinee_;
  p.spazioBlocchi = SpinEdit6->value();
  p.variazioneCarattere = SpinEdit8->value();
  p.zoomAnteprima = TrackBar1->value();
  p.orientamento = ComboBox_St->currentIndex();
  p.salvaColonne = CheckBox_Campi->isChecked();
  p.anteprimaAutomatica = CheckBox_AntAuto->isChecked();
  p.emailAutomatica = CheckBox_MailAuto->isChecked();
  p.maxCarColonna = SpinEdit_MaxCar->value();
  p.carattereGriglia = carattereGriglia_;
  p.carattereIntestazione = carattereIntestazione_;
  p.carattereNote = carattereNote_;
  p.coloreGriglia = coloreGriglia_;
  p.coloreIntestazione = coloreIntestazione_;
  p.coloreNote = coloreNote_;
  p.stampaGriglia = CheckBox6->isChecked();
  p.mediaColonne = CheckBox7->isChecked();
  p.modificaPrimaRiga = CheckBox_mnc->isChecked();
  p.troncaDati = CheckBox_tc->isChecked();
  p.taglia = CheckBox_Tg->isChecked();
  p.mantieniOrdine = CheckBox_OrdCol->isChecked();
  // Taken from the grid as it stands, whether or not the order is to be kept; StampaGriglia looks
  // at mantieniOrdine before using it.
  p.ordineColonne = OrdineColonneGriglia(LeggiGrigliaLavoro());
  p.spaziaComeTabella = CheckBox11->isChecked();
  p.numeroPagina = CheckBox_Pag->isChecked();
  p.intestazione = CheckBox2->isChecked();
  p.intestazioneOgniPagina = CheckBox3->isChecked();
  p.intestazioneBordo = CheckBox4->isChecked();
  p.salvaIntestazione = CheckBox8->isChecked();
  p.righeIntestazione = RigheMemo(MemoIniz1);
  p.datiIntestazione = RigheMemo(MemoIniz2);
  p.titolo = Edit1->text();
  p.salvaTitolo = CheckBox10->isChecked();
  p.immagine = CheckBoxIm2->isChecked();
  p.fileImmagine = EditIm2->text().trimmed();
  p.immX1 = SpinEditIm2x1->value();
  p.immX2 = SpinEditIm2x2->value();
  p.immY1 = SpinEditIm2y1->value();
  p.immY2 = SpinEditIm2y2->value();
  p.centraX = CheckBox_CtrX2->isChecked();
  p.centraY = CheckBox_CtrY2->isChecked();
  p.note = CheckBox1->isChecked();
  p.noteBordo = CheckBox5->isChecked();
  p.salvaNote = CheckBox9->isChecked();
  p.righeNote = RigheMemo(MemoFine1);
  p.datiNote = RigheMemo(MemoFine2);
  p.totali = CheckBox_StTot->isChecked();
  // An empty label becomes "Totali", the text that the field shows as placeholder.
  p.etichettaTotali = Edit_Tot->text().isEmpty() ? QStringLiteral("Totali") : Edit_Tot->text();
  p.colonnaEtichetta = SpinEdit_ColTot->value();
  p.colonneTotali = SceltaLista(CheckListBox_Tot);
  p.arrotondamenti = arrotondamenti_;
  p.grassetto = SceltaLista(CheckListBox_Grs);
  p.rosso = SceltaLista(CheckListBox_Red);
  p.blu = SceltaLista(CheckListBox_Blu);
  maschera = SceltaLista(CheckListBox1);
  // Comma and point both serve as decimal sign: "1,5" and "1.5" give 1.5. Text, zero and negative
  // numbers show the message and make the call fail.
  QString testo = ComboBox2->currentText().trimmed();
  testo.replace(u',', u'.');
  bool ok = false;
  const double interlinea = testo.toDouble(&ok);
  if (!ok || interlinea <= 0) {
    MostraErrore(QStringLiteral("interlinea errata"));
    return false;
  }
  p.interlinea = interlinea;
  return true;
}

// At least one column and three rows are shown even for an empty table, because up to two rows are
// fixed and one data row must remain. LeggiGrigliaLavoro later returns these blank rows as part of
// the working grid.
void TFormAntStGrf::MostraGrigliaLavoro(const GrigliaLavoro& g) {
  platform::Griglia& v = *StringGridVis;
  const int colonne = std::max(1, g.colonne());
  v.setColumnCount(colonne);
  v.setRowCount(std::max<int>(PrimaRigaDati + 1, int(g.righe.size())));
  platform::AggiornamentoGriglia blocco(v);
  for (int r = 0; r < g.righe.size(); ++r) v.Modello().ImpostaRiga(r, g.righe[r]);
  // Set once the rows and columns exist, in line with the option: two title rows and the first
  // column are fixed unless they may be edited.
  v.ImpostaFisse(CheckBox_mnc->isChecked() ? 1 : 2, CheckBox_mnc->isChecked() ? 0 : 1);
  v.resizeColumnsToContents();
}

// Reads the grid as edited, rows 0 and 1 included, so source numbers and titles come back with the
// data. Callers that use the data end an open cell editor with ConcludiModifica first. Widths are
// raised to at least 1.
GrigliaLavoro TFormAntStGrf::LeggiGrigliaLavoro() const {
  const platform::Griglia& v = *StringGridVis;
  GrigliaLavoro g;
  for (int r = 0; r < v.rowCount(); ++r) {
    QStringList riga;
    for (int k = 0; k < v.columnCount(); ++k) riga << v.Cella(k, r);
    g.righe << riga;
  }
  // By the grid's column numbers (the fixed first column is the view's row header).
  for (int k = 0; k < v.columnCount(); ++k) g.larghezze << std::max(1, v.LarghezzaColonna(k));
  return g;
}

// --- Data page tools.

void TFormAntStGrf::Rinumera() {
  platform::Griglia& v = *StringGridVis;
  // Row 2 gets 1, row 11 gets 10. The first column is overwritten, which is why this happens only
  // with the box ticked and at least one data row.
  if (!CheckBox_Rin->isChecked() || v.rowCount() <= 2) return;
  for (int r = PrimaRigaDati; r < v.rowCount(); ++r)
    v.ImpostaCella(0, r, InteroInTestoVuoto(r - PrimaRigaDati + 1));
}

void TFormAntStGrf::InserisciRiga() {
  platform::Griglia& v = *StringGridVis;
  // An open cell editor is closed first; otherwise its text could land in the wrong row after the
  // shift.
  v.ConcludiModifica();
  const int corrente = v.currentRow();
  if (corrente < PrimaRigaDati) return;
  // The rows move down from the bottom so that none is overwritten before it has been copied. With
  // five rows and row 3 active, row 4 goes to 5, row 3 to 4, and row 3 is emptied.
  v.setRowCount(v.rowCount() + 1);
  for (int r = v.rowCount() - 1; r > corrente; --r)
    for (int k = 0; k < v.columnCount(); ++k) v.ImpostaCella(k, r, v.Cella(k, r - 1));
  for (int k = 0; k < v.columnCount(); ++k) v.ImpostaCella(k, corrente, QString());
  Rinumera();
  v.setCurrentCell(corrente, std::max(0, v.currentColumn()));
}

void TFormAntStGrf::CancellaRiga() {
  platform::Griglia& v = *StringGridVis;
  v.ConcludiModifica();
  const int corrente = v.currentRow();
  if (corrente < PrimaRigaDati) return;
  // Moves the rows below up by one, from the top down; the last row is then left over and is cut
  // off or emptied. With six rows and row 4 active, row 5 is copied to 4 and then removed.
  for (int r = corrente; r + 1 < v.rowCount(); ++r)
    for (int k = 0; k < v.columnCount(); ++k) v.ImpostaCella(k, r, v.Cella(k, r + 1));
  // A grid of fewer than four rows keeps its rows: its last one is emptied.
  if (v.rowCount() < 4) {
    for (int k = 0; k < v.columnCount(); ++k) v.ImpostaCella(k, v.rowCount() - 1, QString());
  } else {
    v.setRowCount(v.rowCount() - 1);
  }
  Rinumera();
  // After the last row has been removed its number no longer exists, so no cell is selected then.
  if (corrente < v.rowCount()) v.setCurrentCell(corrente, std::max(0, v.currentColumn()));
}

void TFormAntStGrf::OrdinaClick() {
  platform::Griglia& v = *StringGridVis;
  v.ConcludiModifica();
  // The sort ends at the last row with text outside the first column, so trailing blank rows stay
  // at the end. With one data row or none there is nothing to sort.
  const int ultima = UltimaRigaGrigliaLavoro(LeggiGrigliaLavoro());
  if (ultima <= PrimaRigaDati) return;
  OrdinaGriglia(v, QStringLiteral("Ordina ") + windowTitle(), QString(),
                std::max(0, v.currentColumn()), 0, PrimaRigaDati, ultima, 2, 2, 2, false);
}

void TFormAntStGrf::TagClick() {
  platform::Griglia& v = *StringGridVis;
  v.ConcludiModifica();
  const int riga = v.currentRow(), colonna = v.currentColumn();
  if (riga < PrimaRigaDati || colonna < 0) return;
  QString tag;
  ScegliDaTabella(QStringLiteral("Tag personalizza stampa"), QStringLiteral("Tag"),
                  QStringLiteral("Tab_Tag_St"), tag, 0, false, true, false, QString());
  tag = tag.trimmed();
  // The tag goes after the cell's text, once: a cell that already contains it stays as it is. A
  // blank result, as when no tag was chosen, changes nothing.
  const QString cella = v.Cella(colonna, riga);
  if (!tag.isEmpty() && !cella.contains(tag)) v.ImpostaCella(colonna, riga, cella + tag);
}

// --- Header, image.

void TFormAntStGrf::InserisciIntestazione() {
  // The header is switched on and the button disabled before the checks below, so both happen even
  // when no line is inserted.
  CheckBox2->setChecked(true);
  JvXPButton1->setEnabled(false);
  const QString prima = RigheIntestazioneDitta[0].trimmed();
  if (prima.isEmpty()) return;
  QStringList righe = RigheMemo(MemoIniz1);
  // The first company line stands for the whole block: when it is in the memo already, perhaps
  // from a saved header, nothing is added twice. Otherwise the company lines with text go above
  // the lines present.
  for (const QString& r : righe)
    if (r.trimmed() == prima) return;
  QStringList nuove;
  for (const QString& r : RigheIntestazioneDitta)
    if (!r.trimmed().isEmpty()) nuove << r;
  MemoIniz1->setPlainText((nuove + righe).join(u'\n'));
}

void TFormAntStGrf::ImmagineDefault() {
  EditIm2->setText(QStringLiteral("Logo1.bmp"));
  // The box takes roughly the right-hand quarter of the printable width. At the initial 190 mm, X1
  // is 190 * 3 / 4 + 1 = 143.5, rounded to the even 144, and X2 is 187. Y2 = 0 asks for a height
  // from the image's proportions, filled in at the next run by CompletaImmagine.
  SpinEditIm2x1->setValue(int(std::nearbyint(LarghezzaStampabileGriglia * 3 / 4 + 1)));
  SpinEditIm2x2->setValue(int(std::nearbyint(LarghezzaStampabileGriglia - 3)));
  SpinEditIm2y1->setValue(3);
  SpinEditIm2y2->setValue(0);
  CheckBox_CtrX2->setChecked(true);
  CheckBox_CtrY2->setChecked(true);
}

void TFormAntStGrf::SfogliaImmagine() {
  // The chosen name arrives in the global NomeFileScelto, so it must be read right after the call,
  // before another file choice replaces it.
  if (!ScegliFileDaAprire(QStringLiteral("File Immagine da inserire"), EditIm2->text(), DirArchivi,
                          QStringLiteral("File Immagine|*.jpg;*.jpeg;*.bmp;*.png|File jpeg|*.jpg;"
                                         "*.jpeg|File PNG|*.png|File BitMap|*.bmp"),
                          QStringLiteral("*")))
    return;
  if (NomeFileScelto.isEmpty()) return;
  EditIm2->setText(AggiungiEstensione(NomeFileScelto, QStringLiteral("bmp")));
}

// --- Settings files.

void TFormAntStGrf::SalvaInDefault() {
  ParametriStampaGriglia p = ParametriGriglia;
  QString maschera;
  if (!Leggi(p, maschera)) return;
  SaveDatiSt(percorsoDefault, ParametriGriglia, p, maschera);
}

void TFormAntStGrf::CancellaDefault() {
  // Only the file is deleted; the window keeps its values, and the next print of this name starts
  // without the file.
  if (percorsoDefault.isEmpty() || !platform::EsisteFile(percorsoDefault)) return;
  if (!QFile::remove(percorsoDefault)) {
    MostraErrore(QStringLiteral("Impossibile cancellare il file ") + percorsoDefault);
    return;
  }
  MostraTesto(QStringLiteral("File parametri cancellato"));
}

void TFormAntStGrf::MemorizzaConfigurazione() {
  // An empty name means that no configuration was chosen. The name is asked before the values are
  // read, so a wrong line spacing is reported afterwards and nothing is written.
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~16"),
                                              QString(), QString(), QString(), true, false, true);
  if (file.isEmpty()) return;
  ParametriStampaGriglia p = ParametriGriglia;
  QString maschera;
  if (!Leggi(p, maschera)) return;
  // Anything but the second choice is stored as 0.
  SalvaConfigurazioneStampa(file, p, maschera, RadioGroup_TpSt->ItemIndex() == 1 ? 1 : 0);
}

void TFormAntStGrf::CaricaConfigurazione() {
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~16"),
                                              QString(), QString(), QString(), false, false, true);
  if (file.isEmpty()) return;
  // The window's present values are the base, because the file does not replace them all: header
  // and notes lines stay when the configuration does not keep them. Leggi fills p partly even when
  // it fails, hence the reset to the remembered parameters.
  ParametriStampaGriglia p = ParametriGriglia;
  QString maschera;
  if (!Leggi(p, maschera)) p = ParametriGriglia;
  int prossima = RadioGroup_TpSt->ItemIndex();
  if (!CaricaConfigurazioneStampa(file, p, maschera, prossima)) return;
  // The kind read from the file is shown in the radio group only; the global switch is put back
  // and changes when StampaGriglia ends.
  const bool tabellare = StampaTabellareOk;
  Riempi(p, nomi_, maschera);
  // The next print kind of the configuration shows without closing the window.
  QSignalBlocker blocco(RadioGroup_TpSt);
  RadioGroup_TpSt->ImpostaItemIndex(prossima == 0 ? 0 : 1);
  StampaTabellareOk = tabellare;
  CheckBox_mnc->setChecked(p.modificaPrimaRiga);
}

// --- E-mail and export.

void TFormAntStGrf::InviaEmailGriglia() {
  // The e-mail settings file of this kind of print (kept by the e-mail window).
  const QString nomeDefault = QFileInfo(percorsoDefault).completeBaseName();
  const QString fileEmail =
      PercorsoFileAzienda(QStringLiteral("EmailSt_") + nomeDefault, QStringLiteral("dat"));
  (void)fileEmail;
  // The title gives the file name and also goes to the e-mail window. A title without usable
  // characters gives the name "Default".
  Edit1->setText(Edit1->text().trimmed());
  QString nome = PulisciNomeDocumentoGriglia(Edit1->text());
  if (nome.isEmpty()) nome = QStringLiteral("Default");
  const QString pdf = QDir(RisolviCartellaRelativa(DirScambio)).filePath(nome + QStringLiteral(".pdf"));
  // scriviPdf is set by StampaGriglia and reads the window itself. The e-mail window opens only
  // once the file has been written, since its path goes along.
  if (!scriviPdf || !scriviPdf(pdf)) return;
  ServiziVicini().ApriFinestraEmail(DestinatarioEmailGriglia.trimmed(), QString(), QString(), 0,
                                    pdf, RigheIntestazioneDitta[0].trimmed(), Edit1->text());
}

void TFormAntStGrf::EsportaClick() {
  if (!ControllaAccesso(26, false, true)) return;
  // The open cell is finished before the grid is read, so that its text is exported.
  StringGridVis->ConcludiModifica();
  const GrigliaLavoro g = LeggiGrigliaLavoro();
  // The column choice in display order, by each column's source number.
  const QString scelta = SceltaLista(CheckListBox1);
  QString colonne;
  // The grid may show the columns in another order than the tick list, so row 0 gives the source
  // number to look up. With the order 2, 0, 1 and the choice "SNS" the result is "SSN". A cell
  // that is not a number falls back to the column's position.
  for (int k = 0; k < g.colonne(); ++k) {
    bool ok = false;
    const int n = g.righe.first().value(k).toInt(&ok);
    colonne += ColonnaStampataGriglia(scelta, ok ? n : k) ? u'S' : u'N';
  }
  ServiziTestoStampa().EsportaGriglia(*StringGridVis, g.colonne(), UltimaRigaGrigliaLavoro(g), 1,
                                      Edit1->text().trimmed(), colonne, false);
}

// --- The entry routine.

namespace {

// Writes the PDF of the print; the name is asked unless the print is direct. False when
// nothing was written (cancelled or failed, the failure shown).
bool CreaPdfGriglia(const GrigliaStampaGrafica& g, int ultimaRiga, int rigaSeparatrice,
                    const ParametriStampaGriglia& p, const QString& nomeDocumento, bool diretto) {
  QString percorso;
  // A direct print must not stop for a question, so the file goes to the exchange folder under the
  // document name. Otherwise the person is asked, with the title proposed when there is no
  // document name, and an empty answer ends without a file.
  if (diretto) {
    percorso = QDir(RisolviCartellaRelativa(DirScambio)).filePath(nomeDocumento + QStringLiteral(".pdf"));
  } else {
    percorso = ChiediNomePdf(nomeDocumento.isEmpty() ? p.titolo.trimmed() : nomeDocumento);
    if (percorso.isEmpty()) return false;
  }
  QString errore;
  if (!ScriviPdfGriglia(g, ultimaRiga, rigaSeparatrice, p, percorso, errore)) {
    ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
    return false;
  }
  // Set before MostraFileCreato, which takes no path of its own.
  UltimoFileCreato = percorso;
  if (!diretto) MostraFileCreato();
  return true;
}

// The image box completed from the image's proportions, as the window shows it afterwards.
void CompletaImmagine(ParametriStampaGriglia& p) {
  if (!p.immagine) return;
  // A name without a slash or backslash is looked up in DirArchivi; a name with one is used as it
  // is. When no image can be loaded, width and height stay 0 and are passed on like that.
  const QString nome = p.fileImmagine.trimmed();
  const QString file = nome.contains(u'\\') || nome.contains(u'/')
                           ? nome
                           : CompletaPercorso(DirArchivi, nome);
  QImage im;
  if (!nome.isEmpty() && platform::EsisteFile(file)) im.load(file);
  CompletaBoxImmagine(p, im.width(), im.height());
}

}  // namespace

// Carries out the whole print and returns after the window is closed. True after the window says
// nothing about printing: it is returned even if the person just closed it. For a direct PDF the
// result tells whether the file was written, and neither maschera nor the remembered parameters
// change.
bool StampaGriglia(const TabellaTesto& tabella, int ultimaRiga, int rigaSeparatrice,
                   int noteIntestazione, int noteFinali, int orientamento, const InsiemeColonne& a,
                   const InsiemeColonne& b, const InsiemeColonne& c, bool modoTipo,
                   QString& maschera, const QString& nomeConfigurazione, const QString& titolo,
                   const QString& nomeDocumento, bool pdfDiretto) {
  QString titoloPulito;
  TogliPrefissoCaption(titolo, titoloPulito);
  QString nome = PulisciNomeDocumentoGriglia(nomeDocumento);
  // A direct file cannot ask for a name, so a missing one is made from the date and time. It is
  // cleaned afterwards because the local date format may hold characters such as "/" or ":".
  if (nome.isEmpty() && pdfDiretto)
    nome = PulisciNomeDocumentoGriglia(
        QStringLiteral("Pdf-") +
        QLocale().toString(AdessoPc(), QLocale::ShortFormat));
  const QString percorsoDefault = PercorsoDefaultGriglia(nomeConfigurazione);
  // A blank mask is replaced by a run of "S". In the window, columns beyond its length start
  // unticked, as RiempiLista takes a missing letter for a no.
  QString mascheraLavoro =
      maschera.trimmed().isEmpty() ? QStringLiteral("SSSSSSSSSSSSSSS") : maschera;

  // The parameters of the last run, then the header and notes choices of the caller, then
  // the default settings of this kind of print where they exist.
  ParametriStampaGriglia ricordati = ParametriGriglia;
  ParametriStampaGriglia p = ricordati;
  // The text blocks are cleared because they belong to the earlier print; they come back from this
  // print's settings file or from the notes files below.
  p.righeIntestazione.clear();
  p.datiIntestazione.clear();
  p.righeNote.clear();
  p.datiNote.clear();
  // 3 keeps the setting of the last run, 2 turns the header on and other values turn it off. The
  // settings file, where there is one, replaces this again.
  if (noteIntestazione != 3) p.intestazione = noteIntestazione == 2;
  if (noteFinali != 3) p.note = noteFinali == 2;
  // Cleared so that, without a settings file, the title of the previous print is not taken over.
  p.salvaTitolo = false;
  LoadDatiSt(percorsoDefault, ricordati, p, mascheraLavoro);
  // This comes after the settings file, so the caller's orientation wins when it is 0 to 2; other
  // numbers leave the stored one.
  if (orientamento >= 0 && orientamento <= 2) p.orientamento = orientamento;
  if (!p.salvaTitolo) p.titolo = titoloPulito;
  // Lines kept in the settings have priority over the notes file. With a request of 1 the lines
  // are loaded although the header was set to off above, so they are ready in the window when the
  // person ticks it.
  if (noteIntestazione > 0 && !p.salvaIntestazione)
    p.righeIntestazione = LeggiRigheFile(PercorsoNoteStGraf(u'1'));
  if (noteFinali > 0 && !p.salvaNote) p.righeNote = LeggiRigheFile(PercorsoNoteStGraf(u'2'));

  GrigliaLavoro lavoro = GrigliaLavoroDa(tabella, p.mantieniOrdine ? p.ordineColonne : QString());
  int ultima = ultimaRiga < 1 ? UltimaRigaGrigliaLavoro(lavoro) : ultimaRiga;

  if (pdfDiretto) {
    CompletaImmagine(p);
    GrigliaStampaGrafica g =
        PreparaGrigliaStampa(lavoro, ultima, mascheraLavoro, a, b, c, modoTipo, p);
    return CreaPdfGriglia(g, ultima, rigaSeparatrice, p, nome, true);
  }

  QStringList nomi;
  // The names follow the source columns in table order, not the working order, because the mask,
  // the totals and the styles are numbered by source column. A fourth column with a blank title
  // becomes "Colonna 3".
  for (int k = 0; k < tabella.colonne; ++k) {
    const QString t = tabella.Cella(k, 0).trimmed();
    nomi << (t.isEmpty() ? QStringLiteral("Colonna ") + QString::number(k) : t);
  }
  TFormAntStGrf finestra;
  finestra.titoloDefault = titoloPulito;
  finestra.percorsoDefault = percorsoDefault;
  // Riempi must come before MostraGrigliaLavoro, which takes the number of fixed rows from
  // CheckBox_mnc.
  finestra.Riempi(p, nomi, mascheraLavoro);
  finestra.MostraGrigliaLavoro(lavoro);
  finestra.Button_exp->setVisible(true);
  finestra.Button_Email->setVisible(true);
  finestra.CheckBox_MailAuto->setVisible(true);

  // One run with the window's current values: the working grid as edited there, the print
  // grid prepared from it. False when the values cannot be read.
  const auto prepara = [&](ParametriStampaGriglia& q, GrigliaStampaGrafica& g) {
    // On false the window's other values have already gone into q and the mask; the callers stop
    // there and the window keeps showing them.
    if (!finestra.Leggi(q, mascheraLavoro)) return false;
    // The completed box corners go back into the window, so an automatic 0 is replaced by the
    // value used, rounded to whole millimetres.
    CompletaImmagine(q);
    finestra.SpinEditIm2y2->setValue(int(std::lround(q.immY2)));
    finestra.SpinEditIm2x2->setValue(int(std::lround(q.immX2)));
    // The order counts: the open cell is finished, the edited grid is read, and
    // PreparaGrigliaStampa works on that. It may add the totals row to lavoro and raise ultima by
    // one; both are captured by reference, so the outputs below use the new last row, and the grid
    // is shown again with that row.
    finestra.StringGridVis->ConcludiModifica();
    lavoro = finestra.LeggiGrigliaLavoro();
    g = PreparaGrigliaStampa(lavoro, ultima, mascheraLavoro, a, b, c, modoTipo, q);
    finestra.MostraGrigliaLavoro(lavoro);
    return true;
  };
  const auto anteprima = [&] {
    GrigliaStampaGrafica g;
    if (!prepara(p, g)) return;
    int pagine = 1;
    QImage immagine;
    {
      // The inner block ends the wait cursor before the preview window opens.
      platform::CursoreAttesaGuardia attesa;
      immagine = AnteprimaGriglia(g, ultima, rigaSeparatrice, p, pagine);
    }
    MostraAnteprimaStampa(immagine, false, QString(), 0, 0, 0, 1, 1);
  };
  // Called by InviaEmailGriglia. Unlike CreaPdfGriglia it asks for no name and does not show the
  // file. It captures locals of this routine by reference, so it may be called only while the
  // routine is running.
  finestra.scriviPdf = [&](const QString& percorso) {
    GrigliaStampaGrafica g;
    if (!prepara(p, g)) return false;
    QString errore;
    if (!ScriviPdfGriglia(g, ultima, rigaSeparatrice, p, percorso, errore)) {
      ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
      return false;
    }
    UltimoFileCreato = percorso;
    return true;
  };

  finestra.PageControl1->setCurrentIndex(0);
  // Both automatic outputs run before the window is first shown and do not replace it: the loop
  // starts afterwards in either case.
  if (p.anteprimaAutomatica) anteprima();
  if (p.emailAutomatica) finestra.InviaEmailGriglia();
  for (;;) {
    // Reset at each turn: a window closed by its title bar sets no action, and the last one would
    // run again.
    finestra.azione = TFormAntStGrf::Azione::Nessuna;
    finestra.AggiornaConteggio();
    platform::MostraModale(finestra);
    const TFormAntStGrf::Azione azione = finestra.azione;
    if (azione == TFormAntStGrf::Azione::Nessuna) break;
    if (azione == TFormAntStGrf::Azione::Anteprima) {
      anteprima();
      continue;
    }
    GrigliaStampaGrafica g;
    // Wrong values lead back to the window instead of ending the print.
    if (!prepara(p, g)) continue;
    if (azione == TFormAntStGrf::Azione::Stampa) {
      QPrinter stampante(QPrinter::HighResolution);
      QString titoloLavoro;
      TitoloStampa(QStringLiteral("Tabellare"), titoloLavoro);
      stampante.setDocName(titoloLavoro);
      QPrintDialog dialogo(&stampante);
      dialogo.setObjectName(QStringLiteral("PrintDialog1"));
      // A cancelled printer dialog goes back to the window; nothing has been sent yet.
      if (platform::MostraModale(dialogo) != QDialog::Accepted) continue;
      // Every copy is its own job, numbered from page 1; the first failure stops the copies.
      for (int copia = 0; copia < std::max(1, p.copie); ++copia) {
        QString errore;
        platform::CursoreAttesaGuardia attesa;
        if (!StampaGrigliaSuStampante(stampante, g, ultima, rigaSeparatrice, p, errore)) {
          stampante.abort();
          ErroreConSuffisso(QStringLiteral("Durante la stampa"), QStringLiteral(": ") + errore);
          break;
        }
      }
    } else {
      CreaPdfGriglia(g, ultima, rigaSeparatrice, p, nome, false);
    }
  }
  QString mascheraFinale;
  ParametriStampaGriglia finale = p;
  // Read once more because the window may have been changed after the last output or closed
  // without one. Copies are used, so with a wrong line spacing p and the caller's maschera stay as
  // they were.
  if (finestra.Leggi(finale, mascheraFinale)) {
    p = finale;
    maschera = mascheraFinale;
  }
  // The second choice means a table print next time; Riempi shows this switch when the window is
  // filled again.
  StampaTabellareOk = finestra.RadioGroup_TpSt->ItemIndex() == 1;
  ParametriGriglia = p;
  return true;
}

}  // namespace qo
