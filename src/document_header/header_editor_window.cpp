/*
 * Shows the header of the active document in one modal window, lets the user edit it and hands
 * back an exit code for the caller's next step. MostraTestata turns TestataDocAttiva into a
 * ControlliTestata and writes it to the controls; ApriTestataDocumento then runs the window;
 * LeggiControlliTestata collects the controls again. The free routines reach the single window
 * through FinestraTestata, which creates it on first use. Two flags steer the handlers: Riempita
 * is false while the controls are being filled, Mostrata is true only while the window is open,
 * and SegnaDocModificato does nothing without the latter.
 */
#include "document_header/header_editor_window.h"

#include "cashjournal/journal_windows.h"
#include "document_header/current_document.h"
#include "document_header/document_status_window.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_store.h"
#include "document_header/number_chooser.h"
#include "document_header/party_binding.h"
#include "documents/store/destination_payment_tables.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/texts/document_checks.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/store/texts/type_names.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/external_programs.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/missing_commands.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "platform/mark_only_check_box.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/places/municipalities.h"
#include "registry/places/municipalities_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/value_checks.h"
#include "registry/windows/categories.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/shared_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QUrl>

namespace qo {

// Null until FinestraTestata first builds the window and again after AzzeraStatoFinestraTestata.
// Visibile, SegnaDocModificato and AzzeraMemoriaTestata test this pointer directly, so that a mere
// question or reset does not create a window as a side effect.
TFormMfat1* FormMfat1 = nullptr;
// Follows the tick of CheckBox6: AggiornaGruppoStato copies it from the control and MostraTestata
// puts it back into the control. It therefore outlives a refill of the window, until
// AzzeraStatoTestataAzienda clears it.
bool ModificaSbloccataOk = false;
// Archive the document's party belongs to, or null when there is none. The pointer is only dropped
// on reset, not deleted, and each use in this window tests it for null first.
RecArchivio* ArchivioIntestatario = nullptr;
QString RuoloIntestatario;
// This flag and the next keep the ticks of CheckBox_DtAgg and CheckBox_AggDest from one opening to
// the next: ApriTestataDocumento sets the boxes from them before the modal run and stores the
// boxes back after it, whatever button closed the window.
bool AggiornaDatiAggiuntiviOk = false;
bool AggiornaDestinazioneOk = false;
int LarghezzaGruppoStato = 180;
int ColoreRigheDoc = 0;

// Resets the state tied to the party and the editable state but leaves the window itself alive, so
// the controls keep their old contents until MostraTestata fills them again. The document counts
// as editable until CalcolaDocModificabile decides otherwise.
void AzzeraStatoTestataAzienda() {
  DocModificabileOk = true;
  ModificaSbloccataOk = false;
  ArchivioIntestatario = nullptr;
  RuoloIntestatario.clear();
  AzzeraStatoRegistraTestata();
  AzzeraStatoAvvisiAggiuntivi();
}

// Deletes the window as well as its remembered state. References obtained earlier from
// FinestraTestata are dangling after this call; the next call of FinestraTestata builds a new,
// unfilled window.
void AzzeraStatoFinestraTestata() {
  delete FormMfat1;
  FormMfat1 = nullptr;
  AzzeraStatoTestataAzienda();
  AggiornaDatiAggiuntiviOk = false;
  AggiornaDestinazioneOk = false;
  LarghezzaGruppoStato = 180;
  ColoreRigheDoc = 0;
}

// FormMfat1 is assigned only after the constructor has returned. Code run by the constructor must
// therefore not call this function or a routine that uses it: the pointer would still be null and
// a second window would be built inside the first, without end.
TFormMfat1& FinestraTestata() {
  if (FormMfat1 == nullptr) FormMfat1 = new TFormMfat1;
  return *FormMfat1;
}

namespace {

using platform::CreaControllo;

// Colours of the editor (0xBBGGRR values of the settings are not given for these).
const QString SfondoEvidenziato = QStringLiteral("background-color: #FFFFC0;");
const QString SfondoFestivo = QStringLiteral("background-color: #FF8080;");
// The buttons of the lower panel are at least this wide.
constexpr int LarghezzaPulsanti = 90;
// Background of the grids of a credit note.
constexpr int ColoreNotaCredito = 16567778;

QLineEdit* CasellaTesto(QWidget* genitore, const char* nome, int larghezza = 0) {
  auto* e = CreaControllo<QLineEdit>(genitore, nome);
  if (larghezza > 0) e->setFixedWidth(larghezza);
  return e;
}

QLabel* Etichetta(QWidget* genitore, const char* nome, const QString& testo) {
  return CreaControllo<QLabel>(genitore, nome, testo);
}

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo) {
  return CreaControllo<QPushButton>(genitore, nome, testo);
}

// Takes hidden parents into account, unlike isHidden, which looks at the widget's own flag only.
// Because the question is asked relative to the window, it also gives the right answer while the
// window is not on screen yet, as when MostraTestata fills it; isVisible would be false for every
// control then. Without a window the answer is false.
bool Visibile(const QWidget* w) {
  return FormMfat1 != nullptr && w->isVisibleTo(FormMfat1);
}

// The recipient fields follow "Modifica dati ..." and the editable state.
void AggiornaModificaDestinatario() {
  // The order matters, since later lines read back what earlier ones set: the boxes CheckBox_DtAgg
  // and CheckBox_AggDest depend on SpeedButton_CbDest being shown. GroupBox_DtAg, Label5 and
  // Button_RicPers must also have their final visibility by now, which is why MostraTestata calls
  // this after VisibilitaPerTipo and AggiornaVisibilitaSconti.
  TFormMfat1& f = FinestraTestata();
  const bool modifica = f.CheckBox_Mod->isChecked();
  f.SpeedButton_CbDest->setVisible(modifica && DocModificabileOk);
  f.Button_AggDest->setVisible(modifica && DocModificabileOk);
  f.CheckBox_DtAgg->setVisible(!f.SpeedButton_CbDest->isHidden() && !f.GroupBox_DtAg->isHidden());
  f.Button_Azz->setVisible(modifica);
  for (QLineEdit* e :
       {f.Edit3, f.Edit4, f.Edit5, f.Edit6, f.Edit21, f.Edit22, f.Edit23, f.Edit_Piva, f.Edit_CF})
    e->setReadOnly(!(modifica && DocModificabileOk));
  // Offered in two cases: the contacts search is shown next to the destination fields, or the
  // party can be changed and the type is 1 to 4. For type 5, for instance, the second case fails
  // and only the first could show the box.
  f.CheckBox_AggDest->setVisible(
      (!f.Button_RicPers->isHidden() && !f.Label5->isHidden()) ||
      (!f.SpeedButton_CbDest->isHidden() && TipoDocAttivo >= 1 && TipoDocAttivo <= 4));
}

// The else branch sets an empty style sheet, which takes the colour away again when the user moves
// from a holiday to a working day.
void ColoraData() {
  TFormMfat1& f = FinestraTestata();
  const QDate d = f.DateTimePicker1->date();
  f.DateTimePicker1->setStyleSheet(GiornoFestivo(d.day(), d.month(), d.year()) ? SfondoFestivo
                                                                               : QString());
}

// The discount hint and colour by the settings and the type.
void SuggerimentiSconti() {
  // When header discounts are added to those of the rows, one warning and a highlighted background
  // replace the explanation chosen by TipoScontoDettaglio. Style and hint are settled on Edit13
  // first and then copied to the other two discount fields, so the three always look alike; the
  // captions get the hint only.
  TFormMfat1& f = FinestraTestata();
  QString suggerimento;
  if (ScontiTestataSommatiOk) {
    f.Edit13->setStyleSheet(SfondoEvidenziato);
    suggerimento =
        QStringLiteral("Attenzione. Lo sconto in % viene aggiunto a quello del dettaglio");
  } else {
    f.Edit13->setStyleSheet(QString());
    switch (TipoScontoDettaglio) {
      case 1:
        suggerimento = QStringLiteral("Sconto della testata");
        break;
      case 2:
        suggerimento = QStringLiteral("Sconto degli articoli");
        break;
      case 3:
        suggerimento = QStringLiteral("Sconto a fasce");
        break;
      case 4:
      case 5:
        suggerimento = QStringLiteral("Sconto sulle quantità");
        break;
      default:
        suggerimento = QStringLiteral(
            " (viene utilizzato esclusivamente per inizializzare gli sconti sulle nuove righe "
            "dettaglio)");
        break;
    }
  }
  f.Edit13->setToolTip(suggerimento);
  for (QWidget* w : std::initializer_list<QWidget*>{f.Edit14, f.Edit15}) {
    w->setStyleSheet(f.Edit13->styleSheet());
    w->setToolTip(suggerimento);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label22, f.Label10, f.Label11})
    w->setToolTip(suggerimento);
}

// The names of the users who inserted and last changed the document, and when.
QString TestoUtenti() {
  // A user number of zero or less leaves the name blank but keeps the words around it, as in "Ins.
  // da  - Mod. da ".
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  QString testo = QStringLiteral("Ins. da ");
  if (t.NumUtenteIns5 > 0) testo += NomeUtenteCodice(t.NumUtenteIns5);
  testo += QStringLiteral(" - Mod. da ");
  if (t.NumUtenteMod5 > 0) testo += NomeUtenteCodice(t.NumUtenteMod5);
  // The time of a change held in OraModificaDoc wins over the one stored in the header; the latter
  // is used only when the former is zero. A value not above DataValoreMinimaModifiche counts as no
  // change time and is not printed.
  const double modifica = OraModificaDoc > 0.0 ? OraModificaDoc : t.DataUltmMod;
  if (modifica > DataValoreMinimaModifiche)
    testo += QStringLiteral(" > ") + DateTimeInGGMMAAAA(modifica) + QLatin1Char(' ') +
             OraMinutiDaDateTime(modifica);
  return testo;
}

// Captions of the state group by the type.
void MostraDidascalieStato() {
  // The words are stored as the text of the check boxes even though those boxes draw only their
  // mark. AggiornaEtichetteStato reads them from there to build the labels beside them, so it has
  // to run after the three texts are set.
  TFormMfat1& f = FinestraTestata();
  f.CheckBox6->setVisible(ModificaTrasferiti != 2);
  f.CheckBox1->setText(QStringLiteral("Stato"));
  const DidascalieStatoTipo d = DidascalieStato(TipoDocAttivo);
  f.CheckBox2->setText(d.Secondo);
  // An empty third caption means the type has no word of its own, and ParolaStatoEvaso supplies
  // it.
  f.CheckBox3->setText(d.Terzo.isEmpty() ? ParolaStatoEvaso(TipoDocAttivo) : d.Terzo);
  AggiornaEtichetteStato();
}

// Captions that name the party's role.
void DidascalieRuolo() {
  // Two words are combined: p is customer or supplier according to the side of the document, r is
  // the party's role taken from RuoloIntestatario. When the role is empty the texts still read
  // correctly apart from a double space.
  TFormMfat1& f = FinestraTestata();
  const QString p = DocDiVendita() ? QStringLiteral("Cliente") : QStringLiteral("Fornitore");
  const QString& r = RuoloIntestatario;
  f.SpeedButton_CbDest->setText(QStringLiteral("Cambio ") + p);
  f.SpeedButton_CbDest->setToolTip(QStringLiteral("Consente di cambiare il ") + p +
                                   QLatin1Char(' ') + r + QStringLiteral(" del documento"));
  f.CheckBox4->setToolTip(
      QStringLiteral("Serve per l'Analisi dei Dati e indica se si tratta di un nuovo ") + p);
  f.Button_AggDest->setToolTip(QStringLiteral("Aggiornata i dati del ") + r +
                               QStringLiteral(" del documento prelevandoli dall’anagrafica ") + p);
  f.Button_Azz->setToolTip(QStringLiteral("Azzera i dati relati relativi al ") + p +
                           QLatin1Char(' ') + r + QStringLiteral(" del documento"));
  f.GroupBox1->setTitle(QLatin1Char(' ') + p + QLatin1Char(' '));
  f.Button_VisAna->setToolTip(QStringLiteral("Visualizza l'anagrafica del ") + p);
  f.CheckBox_Mod->setText(QStringLiteral("Modifica dati ") + p);
  f.CheckBox_Mod->setToolTip(QStringLiteral("Consente di modificare i dati relativi al ") + p);
  f.CheckBox_DtAgg->setToolTip(
      QStringLiteral("Indica se aggiornare i dati aggiuntivi quando si cambia il ") + r +
      QStringLiteral(" del documento"));
}

// Which areas a type shows.
void VisibilitaPerTipo() {
  // Sets only what depends on the type and on fixed settings. Controls that also depend on ticks
  // or on the editable state are settled afterwards by AggiornaVisibilitaSconti,
  // AggiornaGruppoStato and AggiornaModificaDestinatario, which read some of the visibilities set
  // here.
  TFormMfat1& f = FinestraTestata();
  const bool fattura = TipoDocInInsieme(TipiDocFatture);
  f.CheckBox5_NcReso->setVisible(fattura);
  f.CheckBox_Iva->setVisible(fattura && IvaPerCassaOk);
  const bool emesso = DocEmesso();
  for (QWidget* w : std::initializer_list<QWidget*>{f.Label5, f.Edit7, f.Edit8, f.Edit9,
                                                    f.Button1_dm, f.Button_RicCli})
    w->setVisible(emesso);
  f.Button_RicPers->setVisible(emesso && ArchiviPersonalizzabiliOk);
  f.Panel5->setVisible(emesso || CampoFornitori38Attivo());
  f.CheckBox_SpPy->setVisible(DocDiVendita() || TipoDocAttivo == TipoDocFatturaAcquisto);
  f.RadioGroup1->setVisible(false);
}

}  // namespace

// --- The window.

TFormMfat1::TFormMfat1(QWidget* parent)
    : FinestraModale(parent, "FormMfat1", QStringLiteral("Dati testata documento")) {
  // Document.
  Edit1_NomeDoc = CasellaTesto(this, "Edit1_NomeDoc");
  Button_TabNomeDoc = Pulsante(this, "Button_TabNomeDoc", QStringLiteral("..."));
  JvXPButton2 = Pulsante(this, "JvXPButton2", QStringLiteral("<"));
  Edit2 = CasellaTesto(this, "Edit2", 120);
  JvXPButton3 = Pulsante(this, "JvXPButton3", QStringLiteral("<"));
  Label1 = Etichetta(this, "Label1", QString());
  DateTimePicker1 = CreaControllo<QDateEdit>(this, "DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  Label8 = Etichetta(this, "Label8", QString());
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral("Tipo Documento "));
  RadioGroup1->hide();
  CheckBox5_NcReso =
      CreaControllo<QCheckBox>(this, "CheckBox5_NcReso", QStringLiteral("Nota credito"));
  CheckBox_Iva = CreaControllo<QCheckBox>(this, "CheckBox_Iva", QStringLiteral("IVA per cassa"));
  CheckBox_FtPa =
      CreaControllo<QCheckBox>(this, "CheckBox_FtPa", QStringLiteral("Fattura Elettronica"));
  CheckBox_Sempl = CreaControllo<QCheckBox>(this, "CheckBox_Sempl", QStringLiteral("semplificata"));
  CheckBox_SpPy = CreaControllo<QCheckBox>(this, "CheckBox_SpPy", QStringLiteral("Split Payment"));

  // Party.
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Cliente "));
  Label_Cognome = Etichetta(GroupBox1, "Label_Cognome", QString());
  Label_Nome = Etichetta(GroupBox1, "Label_Nome", QString());
  Edit3 = CasellaTesto(GroupBox1, "Edit3");
  Edit4 = CasellaTesto(GroupBox1, "Edit4");
  Edit5 = CasellaTesto(GroupBox1, "Edit5");
  Edit21 = CasellaTesto(GroupBox1, "Edit21");
  Edit6 = CasellaTesto(GroupBox1, "Edit6", 70);
  Edit22 = CasellaTesto(GroupBox1, "Edit22", 40);
  Edit23 = CasellaTesto(GroupBox1, "Edit23");
  Edit_Piva = CasellaTesto(GroupBox1, "Edit_Piva");
  Label27 = Etichetta(GroupBox1, "Label27", QStringLiteral("Cod.Fiscale"));
  Edit_CF = CasellaTesto(GroupBox1, "Edit_CF");
  CheckBox_Mod =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox_Mod", QStringLiteral("Modifica dati"));
  SpeedButton_CbDest = Pulsante(GroupBox1, "SpeedButton_CbDest", QStringLiteral("Cambio"));
  Button_AggDest = Pulsante(GroupBox1, "Button_AggDest", QStringLiteral("Aggiorna"));
  Button_Azz = Pulsante(GroupBox1, "Button_Azz", QStringLiteral("Azzera"));
  Button_VisAna = Pulsante(GroupBox1, "Button_VisAna", QStringLiteral("Vis. Anagrafica"));
  CheckBox_DtAgg =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox_DtAgg", QStringLiteral("Dati Ag."));
  CheckBox_AggDest =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox_AggDest", QStringLiteral("Dest.M."));
  CheckBox4 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox4", QStringLiteral("Nuovo"));
  Button_Ctrl = Pulsante(GroupBox1, "Button_Ctrl", QStringLiteral("Controlla"));

  // Goods destination.
  Label5 = Etichetta(GroupBox1, "Label5", QStringLiteral("Destinazione merce"));
  Edit7 = CasellaTesto(GroupBox1, "Edit7");
  Edit8 = CasellaTesto(GroupBox1, "Edit8");
  Edit9 = CasellaTesto(GroupBox1, "Edit9");
  Button1_dm = Pulsante(GroupBox1, "Button1_dm", QStringLiteral("..."));
  Button_RicCli = Pulsante(GroupBox1, "Button_RicCli", QStringLiteral("Cerca"));
  Button_RicPers = Pulsante(GroupBox1, "Button_RicPers", QStringLiteral("Contatti"));

  using platform::Elastico;
  using platform::LayoutRiga;
  platform::LayoutFinestra(
      GroupBox1,
      {LayoutRiga({Label_Cognome, Label_Nome, Elastico{}}), Edit3, Edit4, Edit5,
       LayoutRiga({Edit6, Edit21, Edit22, Edit23}),
       LayoutRiga(
           {Etichetta(GroupBox1, "Label26", QStringLiteral("P.IVA")), Edit_Piva, Label27, Edit_CF}),
       // The party's commands in two rows, each control as wide as its caption.
       LayoutRiga({CheckBox_Mod, SpeedButton_CbDest, Button_AggDest, Button_Azz, Elastico{}}),
       LayoutRiga({Button_VisAna, CheckBox_DtAgg, CheckBox4, Button_Ctrl, Elastico{}}),
       LayoutRiga(
           {Label5, Button1_dm, Button_RicCli, Button_RicPers, CheckBox_AggDest, Elastico{}}),
       Edit7, Edit8, Edit9});

  // Analysis categories.
  Panel5 = CreaControllo<QWidget>(this, "Panel5");
  // The three labels and combo boxes need distinct object names, while the code reaches them by
  // index: position i here is the same category as Categorie[i] in LeggiControlliTestata and the i
  // passed to NormalizzaCategoria.
  static const char* const etichette[] = {"Label19", "Label20", "Label21"};
  static const char* const combo[] = {"ComboBox1", "ComboBox2", "ComboBox3"};
  auto* righeCategorie = platform::LayoutColonna({});
  for (int i = 0; i < 3; ++i) {
    LabelCategoria[i] = Etichetta(Panel5, etichette[i], QString());
    ComboCategoria[i] = CreaControllo<QComboBox>(Panel5, combo[i]);
    // Has to stay editable: Collega connects to the combo's lineEdit(), which Qt returns as null
    // for a combo box that is not editable.
    ComboCategoria[i]->setEditable(true);
    righeCategorie->addLayout(LayoutRiga({LabelCategoria[i], ComboCategoria[i]}));
  }
  Panel5->setLayout(righeCategorie);

  // Discounts and costs.
  auto* costi = CreaControllo<QGroupBox>(this, "GroupBox_Costi", QString());
  Label_sc = Etichetta(
      costi, "Label_sc",
      QStringLiteral("Attenzione. Gli sconti in % vengono aggiunti a quelli del dettaglio"));
  Label_sc->setWordWrap(true);
  Label6_sc = Etichetta(costi, "Label6_sc", QStringLiteral("Sconti"));
  Label12_sc = Etichetta(costi, "Label12_sc", QStringLiteral("__________ Sconti __________"));
  Label9 = Etichetta(costi, "Label9", QStringLiteral("Aggiuntivo"));
  Edit30 = CasellaTesto(costi, "Edit30", 60);
  Edit30->setToolTip(
      QStringLiteral("Sconto Aggiuntivo sul totale documento (Es. Pag. in Contati)"));
  Label22 = Etichetta(costi, "Label22", QStringLiteral("%"));
  Edit13 = CasellaTesto(costi, "Edit13", 60);
  Label10 = Etichetta(costi, "Label10", QStringLiteral("+"));
  Edit14 = CasellaTesto(costi, "Edit14", 40);
  Label11 = Etichetta(costi, "Label11", QStringLiteral("+"));
  Edit15 = CasellaTesto(costi, "Edit15", 40);
  Label12_Trasp = Etichetta(costi, "Label12_Trasp", QStringLiteral("Spese Trasporto"));
  Edit16 = CasellaTesto(costi, "Edit16", 80);
  Edit16->setToolTip(QStringLiteral("Se minore di 0,50 si intende in %"));
  Edit17 = CasellaTesto(costi, "Edit17", 45);
  Label14_Spese = Etichetta(costi, "Label14_Spese", QStringLiteral("Spese varie"));
  Edit18 = CasellaTesto(costi, "Edit18", 80);
  Edit19 = CasellaTesto(costi, "Edit19", 45);
  Label16_Bolli = Etichetta(costi, "Label16_Bolli", QStringLiteral("Bolli"));
  Edit20 = CasellaTesto(costi, "Edit20", 80);
  Label24_RitAc = Etichetta(costi, "Label24_RitAc", QStringLiteral("Ritenuta Acc."));
  Edit28 = CasellaTesto(costi, "Edit28", 82);
  Edit28b = CasellaTesto(costi, "Edit28b", 40);
  Label_GestRitAcc = Etichetta(costi, "Label_GestRitAcc", QStringLiteral("Ritenuta d'acconto"));
  Label23_Contr3 = Etichetta(costi, "Label23_Contr3", QStringLiteral("Contributi %"));
  Edit29_Contr = CasellaTesto(costi, "Edit29_Contr", 60);
  ComboBox_Contr = CreaControllo<QComboBox>(costi, "ComboBox_Contr");
  ComboBox_Contr->addItems(
      {QStringLiteral("Cassa"), QStringLiteral("INPS"), QStringLiteral("Enasarco")});
  Edit31 = CasellaTesto(costi, "Edit31", 45);
  Label31 = Etichetta(costi, "Label31", QStringLiteral("iva"));
  Label23_Esz = Etichetta(costi, "Label23_Esz", QStringLiteral("Esenzione"));
  Edit29_Esz = CasellaTesto(costi, "Edit29_Esz", 60);
  const auto iva = [costi](const char* nome) {
    return Etichetta(costi, nome, QStringLiteral("iva"));
  };
  platform::LayoutFinestra(
      costi,
      {Label_sc, LayoutRiga({Label6_sc, Label12_sc, Elastico{}}),
       LayoutRiga({Label9, Edit30, Label22, Edit13, Label10, Edit14, Label11, Edit15, Elastico{}}),
       LayoutRiga({Label12_Trasp, Edit16, iva("Label17"), Edit17, Elastico{}}),
       LayoutRiga({Label14_Spese, Edit18, iva("Label19_Iva"), Edit19, Elastico{}}),
       LayoutRiga({Label16_Bolli, Edit20, Elastico{}}),
       LayoutRiga({Label24_RitAc, Label_GestRitAcc, Edit28, Edit28b, Elastico{}}),
       LayoutRiga({Label23_Contr3, Edit29_Contr, ComboBox_Contr, Label31, Edit31, Elastico{}}),
       LayoutRiga({Label23_Esz, Edit29_Esz, Elastico{}})});

  // Work phases.
  auto* fasi = CreaControllo<QWidget>(this, "Panel_Fasi");
  Label12a = Etichetta(fasi, "Label12a", QStringLiteral("Tipo"));
  Edit32a = CasellaTesto(fasi, "Edit32a", 60);
  Button_Fasia = Pulsante(fasi, "Button_Fasia", QStringLiteral("..."));
  Label12b = Etichetta(fasi, "Label12b", QStringLiteral("Fase"));
  Edit32b = CasellaTesto(fasi, "Edit32b", 60);
  Button_Fasib = Pulsante(fasi, "Button_Fasib", QStringLiteral("..."));
  CheckBox_Fase = CreaControllo<QCheckBox>(fasi, "CheckBox_Fase", QString());
  Label_Fasi = Etichetta(fasi, "Label_Fasi", QString());
  platform::LayoutFinestra(fasi, {LayoutRiga({Label12a, Edit32a, Button_Fasia, Label12b, Edit32b,
                                              Button_Fasib, CheckBox_Fase, Elastico{}}),
                                  Label_Fasi});

  // State.
  Panel_Stato = CreaControllo<QWidget>(this, "Panel_Stato");
  // The three state boxes show their box only: the label beside each gives its words.
  CheckBox1 =
      CreaControllo<platform::CasellaSoloSegno>(Panel_Stato, "CheckBox1", QStringLiteral("Stato"));
  Label_c1 = Etichetta(Panel_Stato, "Label_c1", QStringLiteral("Stampato"));
  CheckBox2 = CreaControllo<platform::CasellaSoloSegno>(Panel_Stato, "CheckBox2", QString());
  Label_c2 = Etichetta(Panel_Stato, "Label_c2", QStringLiteral("Scaricato"));
  CheckBox3 = CreaControllo<platform::CasellaSoloSegno>(Panel_Stato, "CheckBox3", QString());
  Label_c3 = Etichetta(Panel_Stato, "Label_c3", QStringLiteral("Incassato"));
  CheckBox6 = CreaControllo<QCheckBox>(Panel_Stato, "CheckBox6", QStringLiteral("Modifica"));
  CheckBox_AggImp = CreaControllo<QCheckBox>(Panel_Stato, "CheckBox_AggImp",
                                             QStringLiteral("Aggiorna Impegnato"));
  Label_Pag_Trasf = Etichetta(Panel_Stato, "Label_Pag_Trasf", QString());
  Label_Pag_Trasf->setWordWrap(true);
  Edit_TpPag = CasellaTesto(Panel_Stato, "Edit_TpPag");
  Edit_ImPag = CasellaTesto(Panel_Stato, "Edit_ImPag");
  Edit_DtPag = CasellaTesto(Panel_Stato, "Edit_DtPag");
  Label18_Ut = Etichetta(Panel_Stato, "Label18_Ut", QString());
  Label18_Ut->setWordWrap(true);
  platform::LayoutFinestra(
      Panel_Stato,
      {LayoutRiga({CheckBox1, Label_c1, Elastico{}}), LayoutRiga({CheckBox2, Label_c2, Elastico{}}),
       LayoutRiga({CheckBox3, Label_c3, Elastico{}}), CheckBox6, CheckBox_AggImp, Label_Pag_Trasf,
       Edit_TpPag, Edit_ImPag, Edit_DtPag, Elastico{}, Label18_Ut});

  // Additional data.
  GroupBox_DtAg =
      CreaControllo<QGroupBox>(this, "GroupBox_DtAg", QStringLiteral(" Dati aggiuntivi "));
  StringGrid1 = new platform::Griglia(GroupBox_DtAg, "StringGrid1", 2, 0, 0, 1);
  Label_nr = Etichetta(GroupBox_DtAg, "Label_nr", QString());
  CheckBox_ModDom =
      CreaControllo<QCheckBox>(GroupBox_DtAg, "CheckBox_ModDom", QStringLiteral("Modifica nomi"));
  Button_Tab = Pulsante(GroupBox_DtAg, "Button_Tab", QStringLiteral("Tabella"));
  Button_Link = Pulsante(GroupBox_DtAg, "Button_Link", QStringLiteral("Link"));
  Button_Link->setToolTip(QStringLiteral(
      "In base al contenuto nella riga attiva richiama il programma associato al file o apre la "
      "pagina web del link. Se la riga è vuota consente di selezionare un file"));
  Button_AggRisp = Pulsante(GroupBox_DtAg, "Button_AggRisp", QStringLiteral("Aggiorna tutti"));
  Button_AggSingRisp = Pulsante(GroupBox_DtAg, "Button_AggSingRisp", QStringLiteral("Aggiorna"));
  Button_AzzRisp = Pulsante(GroupBox_DtAg, "Button_AzzRisp", QStringLiteral("Azzera"));
  Button_Inc = Pulsante(GroupBox_DtAg, "Button_Inc", QStringLiteral("Incolla"));
  Button_SvCont = Pulsante(GroupBox_DtAg, "Button_SvCont", QStringLiteral("Copia"));
  platform::LayoutFinestra(
      GroupBox_DtAg, {StringGrid1, LayoutRiga({Label_nr, CheckBox_ModDom, Button_Tab, Button_Link,
                                               Button_AggSingRisp, Button_AggRisp, Button_AzzRisp,
                                               Button_SvCont, Button_Inc, Elastico{}})});

  // Buttons.
  Panel_Bottoni = CreaControllo<QWidget>(this, "Panel_Bottoni");
  BitBtn5 = Pulsante(Panel_Bottoni, "BitBtn5", QStringLiteral("Help"));
  Button_Pn = Pulsante(Panel_Bottoni, "Button_Pn", QStringLiteral("Prima Nota"));
  BitBtn4 = Pulsante(Panel_Bottoni, "BitBtn4", QStringLiteral("Stampa..."));
  Button_FtPa = Pulsante(Panel_Bottoni, "Button_FtPa", QStringLiteral("Fat.&Elettronica"));
  BitBtn2 = Pulsante(Panel_Bottoni, "BitBtn2", QStringLiteral("&Dettaglio"));
  BitBtn3_SalvaCont = Pulsante(Panel_Bottoni, "BitBtn3_SalvaCont", QStringLiteral("e continua"));
  BitBtn3_Salva = Pulsante(Panel_Bottoni, "BitBtn3_Salva", QStringLiteral("Salva"));
  BitBtn1 = Pulsante(Panel_Bottoni, "BitBtn1", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      Panel_Bottoni, {LayoutRiga({BitBtn5, Button_Pn, Elastico{}, BitBtn4, Button_FtPa, BitBtn2,
                                  BitBtn3_SalvaCont, BitBtn3_Salva, BitBtn1})});
  ImpostaPannello(Panel_Bottoni);

  auto* superiore = CreaControllo<QWidget>(this, "Panel_Superiore");
  platform::LayoutFinestra(
      superiore,
      {LayoutRiga({Etichetta(this, "Label_NomeDoc", QStringLiteral("Nome documento")),
                   Edit1_NomeDoc, Button_TabNomeDoc, JvXPButton2,
                   Etichetta(this, "Label_Numero", QStringLiteral("Numero")), Edit2, JvXPButton3,
                   Label1, Etichetta(this, "Label_Data", QStringLiteral("Data")), DateTimePicker1,
                   Label8}),
       LayoutRiga({CheckBox5_NcReso, CheckBox_Iva, CheckBox_FtPa, CheckBox_Sempl, CheckBox_SpPy,
                   RadioGroup1, Elastico{}}),
       LayoutRiga(
           {GroupBox1, platform::LayoutColonna({Panel5, costi, fasi, Elastico{}}), Panel_Stato})});
  // The header's fields keep their width and scroll inside the window when the screen is
  // smaller than they are.
  auto* scorreSuperiore = CreaControllo<QScrollArea>(this, "ScrollBox_Superiore");
  scorreSuperiore->setFrameShape(QFrame::NoFrame);
  // Lets the inner panel grow with the window; scroll bars appear only when the window is smaller
  // than the minimum the fields need.
  scorreSuperiore->setWidgetResizable(true);
  scorreSuperiore->setWidget(superiore);
  Splitter1 = CreaControllo<QSplitter>(this, "Splitter1");
  Splitter1->setOrientation(Qt::Vertical);
  Splitter1->addWidget(scorreSuperiore);
  Splitter1->addWidget(GroupBox_DtAg);
  Splitter1->setSizes({superiore->sizeHint().height(), GroupBox_DtAg->sizeHint().height()});
  platform::LayoutFinestra(this, {Splitter1, Panel_Bottoni});
  // Set only once the window has its layout and both panels, because sizeHint uses it as the sign
  // that they exist. Until then sizeHint falls back to the base class, so a call during
  // construction does not touch missing controls. The resize below needs it set.
  superiore_ = superiore;
  resize(sizeHint());

  // Labels have no click signal and a line edit has none for a double click, so these widgets
  // report their mouse events to eventFilter. A new widget with such a reaction needs both an
  // entry here and a branch there.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Label27, Label5, Label12_Trasp, Label14_Spese, Label16_Bolli, Label23_Contr3,
           Label24_RitAc, Label23_Esz, Label_c1, Label_c2, Label_c3, Label_GestRitAcc,
           LabelCategoria[0], LabelCategoria[1], LabelCategoria[2], Edit17, Edit19, Edit31})
    w->installEventFilter(this);
  Collega();
}

void TFormMfat1::Collega() {
  // The closing buttons differ only in the exit code they pass to Esci. Nothing is stored or
  // printed here: the caller acts on the code after ApriTestataDocumento has returned.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Esci(UscitaTestataAnnulla); });
  connect(BitBtn3_Salva, &QPushButton::clicked, this, [this] { Esci(UscitaTestataSalva); });
  // Leaves with the same code as the plain save; PassoRipresa set to 1 is what tells the two apart
  // afterwards. On a document that cannot be edited the click does nothing, whereas the plain save
  // button can stay enabled there through ComandiRiservatiOk.
  connect(BitBtn3_SalvaCont, &QPushButton::clicked, this, [this] {
    if (!DocModificabileOk) return;
    PassoRipresa = 1;
    Esci(UscitaTestataSalva);
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { Esci(UscitaTestataDettaglio); });
  connect(Button_FtPa, &QPushButton::clicked, this, [this] { Esci(UscitaTestataFE); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { Esci(UscitaTestataStampa); });
  connect(BitBtn5, &QPushButton::clicked, this, &TFormMfat1::BitBtn5Click);

  connect(Edit2, &QLineEdit::editingFinished, this, &TFormMfat1::Edit2Exit);
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFormMfat1::DateTimePicker1Change);
  // Rewrites the typed number in the format of the given code when the field is left. With avvisa
  // the variant RiformattaNumeroAvvisa is used, otherwise the silent one. Calling setText here is
  // harmless, since it does not raise editingFinished again.
  const auto riformatta = [this](QLineEdit* e, int codice, bool avvisa) {
    connect(e, &QLineEdit::editingFinished, this, [e, codice, avvisa] {
      QString testo;
      if (avvisa)
        RiformattaNumeroAvvisa(e->text(), codice, testo);
      else
        RiformattaNumero(e->text(), codice, true, testo);
      if (testo != e->text()) e->setText(testo);
    });
  };
  for (QLineEdit* e : {Edit18, Edit20}) riformatta(e, CodFormatoImporti, true);
  for (QLineEdit* e : {Edit13, Edit14, Edit15, Edit28, Edit28b, Edit29_Contr, Edit29_Esz, Edit30})
    riformatta(e, CodFormatoPerc, true);
  for (QLineEdit* e : {Edit17, Edit19, Edit31}) riformatta(e, CodFormatoIva, true);
  riformatta(Edit16, 24, false);
  riformatta(Edit_ImPag, CodFormatoImporti, false);
  // Connected after the reformatting of the same field on purpose: Qt calls slots in the order of
  // connection, so the state group is worked out from the amount already rewritten.
  connect(Edit_ImPag, &QLineEdit::editingFinished, this, [] { AggiornaGruppoStato(); });
  // Uses textEdited, which reports typing but not setText, so filling the window does not reach
  // this slot. The discount fields and the title are refreshed at each keystroke rather than on
  // leaving the field.
  connect(Edit30, &QLineEdit::textEdited, this, [this] {
    if (!Riempita) return;
    AggiornaVisibilitaSconti();
    SegnaDocModificato();
  });
  connect(Edit_Piva, &QLineEdit::editingFinished, this, &TFormMfat1::Edit_PivaExit);
  connect(Edit_CF, &QLineEdit::editingFinished, this, &TFormMfat1::Edit_CFExit);
  connect(Edit21, &QLineEdit::editingFinished, this, &TFormMfat1::Edit21Exit);
  // The surname and first name labels are derived from these two fields, so they are worked out
  // again when either is left.
  for (QLineEdit* e : {Edit3, Edit4})
    connect(e, &QLineEdit::editingFinished, this, [] { MostraCognomeNome(0); });

  connect(Button_TabNomeDoc, &QPushButton::clicked, this, &TFormMfat1::Button_TabNomeDocClick);
  connect(JvXPButton2, &QPushButton::clicked, this,
          [this] { Edit1_NomeDoc->setText(NomeDocumento); });
  connect(JvXPButton3, &QPushButton::clicked, this, &TFormMfat1::JvXPButton3Click);
  connect(Button_Ctrl, &QPushButton::clicked, this, [] { ControllaDuplicatiDoc(true); });
  // Without a party, or with an archive that has no current element, the editor is not opened. The
  // names are refreshed in both cases.
  connect(Button_VisAna, &QPushButton::clicked, this, [] {
    if (ArchivioIntestatario != nullptr && ArchivioIntestatario->PElemtr != nullptr)
      GestioneElemento(ArchivioIntestatario, ArchivioIntestatario->PElemtr, 1, 0, false);
    MostraCognomeNome(0);
  });
  connect(SpeedButton_CbDest, &QPushButton::clicked, this, [] {
    InserimentoRapidoOk = false;
    CambiaDestinatarioDoc(false);
  });
  connect(Button_AggDest, &QPushButton::clicked, this, [] { AggiornaDaAnagrafica(); });
  connect(Button_Azz, &QPushButton::clicked, this, &TFormMfat1::Button_AzzClick);
  connect(Button1_dm, &QPushButton::clicked, this, [] { ScegliDestinazioneMerce(); });
  connect(Button_RicCli, &QPushButton::clicked, this,
          [] { CercaDestinazioneMerce(ArchivioClienti, true); });
  connect(Button_RicPers, &QPushButton::clicked, this,
          [] { CercaDestinazioneMerce(ArchivioContatti, false); });
  connect(Button_Pn, &QPushButton::clicked, this, [this] {
    EseguiComandoAvvisando(Button_Pn->text(), [] {
      if (ScegliSchedaPnota(QString(), false)) VisualizzaSchedaMensile();
    });
  });

  // The clicked signal comes from the user only, not from setChecked, so a refill does not mark
  // the document as changed. The electronic box also decides which other controls appear, and the
  // cash VAT box which colours the state group gives; split payment needs nothing but the mark.
  for (QCheckBox* box : {CheckBox_FtPa, CheckBox_Iva, CheckBox_SpPy})
    connect(box, &QCheckBox::clicked, this, [this, box] {
      if (!Riempita) return;
      SegnaDocModificato();
      if (box == CheckBox_FtPa) AggiornaVisibilitaSconti();
      if (box == CheckBox_Iva) AggiornaGruppoStato();
    });
  connect(CheckBox5_NcReso, &QCheckBox::clicked, this, &TFormMfat1::CheckBox5_NcResoClick);
  connect(CheckBox6, &QCheckBox::clicked, this, [] { AggiornaGruppoStato(); });
  connect(CheckBox3, &QCheckBox::clicked, this, [] { AggiornaGruppoStato(); });
  connect(CheckBox_Mod, &QCheckBox::clicked, this, [] { AggiornaModificaDestinatario(); });
  // The state boxes show the bytes: a click opens the status panel, which decides.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] {
    CheckBox1->setChecked(StatoStampatoTestata > 0);
    ModificaStatoStampato();
  });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    CheckBox2->setChecked(StatoScaricatoTestata > 0);
    ModificaStatoScaricato();
  });

  // Two signals are needed: activated covers a choice from the list, editingFinished a text typed
  // by hand. Both lead to the same normalisation of category i.
  for (int i = 0; i < 3; ++i) {
    connect(ComboCategoria[i], &QComboBox::activated, this, [i] { NormalizzaCategoria(i); });
    connect(ComboCategoria[i]->lineEdit(), &QLineEdit::editingFinished, this,
            [i] { NormalizzaCategoria(i); });
  }

  connect(Button_Fasia, &QPushButton::clicked, this, [this] {
    QString scelta;
    ScegliDaTabella(QStringLiteral("Tipo di lavorazione del documento"),
                    QStringLiteral("Tipo di Lavorazione"), NomeTabellaFasi(-1), scelta, -1, true,
                    true, false, Edit32a->text());
    // Only a confirmed choice that differs from the present text counts as a change, so reopening
    // the table and picking the same entry leaves the document unmarked.
    if (TabellaConfermata && scelta != Edit32a->text()) {
      Edit32a->setText(scelta);
      SegnaDocModificato();
    }
    AggiornaEtichettaFasi();
  });
  // The table of phases depends on the work type in Edit32a: with 3 there, NomeTabellaFasi(3)
  // names the table offered. The caption takes the part of Label_Fasi before the first " - ", so
  // AggiornaEtichettaFasi must keep that separator.
  connect(Button_Fasib, &QPushButton::clicked, this, [this] {
    QString scelta;
    ScegliDaTabella(QStringLiteral("Fasi di lavorazione del documento(") +
                        Label_Fasi->text().section(QStringLiteral(" - "), 0, 0) + QLatin1Char(')'),
                    QStringLiteral("Numero Fase"), NomeTabellaFasi(ConvertiIntero(Edit32a->text())),
                    scelta, -1, true, true, false, Edit32b->text());
    if (TabellaConfermata && scelta != Edit32b->text()) {
      Edit32b->setText(scelta);
      SegnaDocModificato();
    }
    AggiornaEtichettaFasi();
  });
  for (QLineEdit* e : {Edit32a, Edit32b})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      QString testo;
      // Keeps type and phase numbers within 0 to 65025 before the label is looked up again; the
      // text is replaced only when the result differs from what was typed.
      FormattaInteroLimitato(e->text(), 0, 65025, testo);
      if (testo != e->text()) e->setText(testo);
      AggiornaEtichettaFasi();
    });
  connect(CheckBox_Fase, &QCheckBox::clicked, this, [] {
    AggiornaEtichettaFasi();
    SegnaDocModificato();
  });

  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    ColoraCellaDatoAggiuntivo(colonna, riga, aspetto);
  };
  // What the person types or pastes into the additional data goes into their rows.
  platform::ModelloGriglia& datiAggiuntivi = StringGrid1->Modello();
  // The two indexes mark the corners of the changed block, both included, so a paste over several
  // cells is passed on cell by cell. They are positions in the view and are first converted to
  // grid rows and columns, the numbering that Cella and CambiaCellaDatiAggiuntivi use.
  connect(&datiAggiuntivi, &QAbstractItemModel::dataChanged, this,
          [this, &datiAggiuntivi](const QModelIndex& da, const QModelIndex& a) {
            for (int r = datiAggiuntivi.RigaDaVista(da.row());
                 r <= datiAggiuntivi.RigaDaVista(a.row()); ++r)
              for (int c = datiAggiuntivi.ColonnaDaVista(da.column());
                   c <= datiAggiuntivi.ColonnaDaVista(a.column()); ++c)
                CambiaCellaDatiAggiuntivi(c, r, StringGrid1->Cella(c, r));
          });
  connect(Splitter1, &QSplitter::splitterMoved, this, [this] { DisponiGrigliaDatiAggiuntivi(); });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers m) {
    return StringGrid1KeyDown(tasto, m);
  };
  // Both signals are needed to keep the question number right: a click on the cell that is already
  // current does not change the current cell, and moving with the keyboard makes no click.
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this](int riga) {
    Label_nr->setText(QStringLiteral("N. ") + QString::number(DomandaRigaDatiAggiuntivi(riga)));
  });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, [this](int riga) {
    Label_nr->setText(QStringLiteral("N. ") + QString::number(DomandaRigaDatiAggiuntivi(riga)));
  });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this,
          [this] { TabellaRigaDatiAggiuntivi(StringGrid1->currentRow()); });
  connect(Button_Tab, &QPushButton::clicked, this,
          [this] { TabellaRigaDatiAggiuntivi(StringGrid1->currentRow()); });
  connect(Button_Link, &QPushButton::clicked, this,
          [this] { CollegamentoRigaDatiAggiuntivi(StringGrid1->currentRow()); });
  connect(Button_SvCont, &QPushButton::clicked, this, [] { CopiaDatiAggiuntivi(); });
  connect(Button_Inc, &QPushButton::clicked, this, [] { IncollaDatiAggiuntivi(); });
  connect(Button_AzzRisp, &QPushButton::clicked, this, [] { AzzeraDatiAggiuntivi(); });
  // The header is stored from the controls first, so that the answers are worked out from what the
  // user sees and not from the values before the last edits. The argument 0 stands for all
  // questions.
  connect(Button_AggRisp, &QPushButton::clicked, this, [] {
    RegistraTestata(false);
    AggiornaDatiAggiuntivi(0);
  });
  connect(Button_AggSingRisp, &QPushButton::clicked, this, [this] {
    const int domanda = DomandaRigaDatiAggiuntivi(StringGrid1->currentRow());
    RegistraTestata(false);
    // The range check is more than a precaution: 0 would refresh all questions, as the button for
    // all does, instead of the one in the current row.
    if (domanda >= 1 && domanda <= NumDomandeDoc) AggiornaDatiAggiuntivi(domanda);
  });
  connect(CheckBox_ModDom, &QCheckBox::clicked, this,
          [this](bool modifica) { StringGrid1->ImpostaFisse(0, modifica ? 0 : 1); });
}

// Acts on the events of the widgets registered in the constructor but consumes none of them: each
// goes on to the base class, so fields and labels keep their normal behaviour. Double clicks start
// the rarer commands, a simple release those of the state and category labels.
bool TFormMfat1::eventFilter(QObject* oggetto, QEvent* evento) {
  const auto tipo = evento->type();
  if (tipo == QEvent::MouseButtonDblClick) {
    if (oggetto == Label27) Label27DoppioClick();
    if (oggetto == Label5) Label5DoppioClick();
    // The position in this array is the number given to RinominaEtichettaSpesa: a double click on
    // Label16_Bolli, third in the list, passes 2. Reordering the entries would rename the wrong
    // cost.
    const QObject* etichette[] = {Label12_Trasp, Label14_Spese,  Label16_Bolli,
                                  Label24_RitAc, Label23_Contr3, Label23_Esz};
    for (int i = 0; i < 6; ++i)
      if (oggetto == etichette[i]) RinominaEtichettaSpesa(i);
    // A double click on a VAT field offers the values found in the article archive; a read-only
    // field ignores it. The field keeps its text unless the choice is confirmed.
    for (QLineEdit* e : {Edit17, Edit19, Edit31}) {
      if (oggetto != e || e->isReadOnly()) continue;
      QString scelto;
      ScegliValoreCampo(ArchivioArticoli, e->text(), true, scelto, 5);
      if (TabellaConfermata) e->setText(scelto);
    }
  } else if (tipo == QEvent::MouseButtonRelease) {
    // The labels act as an extension of their boxes and respect the same enabled state. The first
    // two go straight to the status routines, which set the mark themselves.
    if (oggetto == Label_c1 && CheckBox1->isEnabled()) ModificaStatoStampato();
    if (oggetto == Label_c2 && CheckBox2->isEnabled()) ModificaStatoScaricato();
    if (oggetto == Label_c3 && CheckBox3->isEnabled()) {
      // Changing the mark in code raises no clicked signal, so the slot connected to CheckBox3
      // does not run and the state group has to be refreshed by hand.
      CheckBox3->setChecked(!CheckBox3->isChecked());
      AggiornaGruppoStato();
    }
    if (oggetto == Label_GestRitAcc &&
        ConfermaTradotto(QStringLiteral("Confermi la gestione della Ritenuta d’acconto su "
                                        "questo e sui prossimi documenti"))) {
      AttivaRitenutaTipoCorrente();
      AggiornaControlliRitenuta();
    }
    for (int i = 0; i < 3; ++i)
      if (oggetto == LabelCategoria[i]) {
        PersonalizzaCategorie(i);
        AggiornaCategorie(true);
      }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// The code is set before accept, since closing may lead to closeEvent, which would turn a code
// still at 0 into a cancel.
void TFormMfat1::Esci(int codice) {
  CodiceUscita = codice;
  accept();
}

void TFormMfat1::closeEvent(QCloseEvent* evento) {
  // Closing from the title bar counts as cancel. A code already chosen by a button is different
  // from 0 and is kept.
  if (CodiceUscita == 0) CodiceUscita = UscitaTestataAnnulla;
  FinestraModale::closeEvent(evento);
}

// Adds up the upper panel, the additional data when shown and the buttons, then cuts the result to
// 1270 by 760; the scroll area takes what does not fit. With a left margin of 9, margini is 2 * 9
// + 4 = 22 and the height gets 44 more. For the hidden group an invalid QSize of -1 by -1 is used,
// hence the max with 0 on its height.
QSize TFormMfat1::sizeHint() const {
  if (!superiore_) return FinestraModale::sizeHint();
  const int margini = 2 * layout()->contentsMargins().left() + 4;
  // The additional data are hidden when no document uses them.
  const QSize datiAggiuntivi = GroupBox_DtAg->isHidden() ? QSize() : GroupBox_DtAg->sizeHint();
  const QSize contenuto(std::max(superiore_->sizeHint().width(), datiAggiuntivi.width()) + margini,
                        superiore_->sizeHint().height() + std::max(datiAggiuntivi.height(), 0) +
                            Panel_Bottoni->sizeHint().height() + 2 * margini);
  return contenuto.boundedTo(QSize(1270, 760));
}

void TFormMfat1::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The first column takes three tenths of the visible width but at least 60: a viewport of 500
  // gives 150, one of 150 would give 45 and is raised to 60. An empty grid is left alone.
  if (StringGrid1->rowCount() > 0)
    StringGrid1->ImpostaLarghezzaColonna(0,
                                         std::max(60, StringGrid1->viewport()->width() * 3 / 10));
}

void TFormMfat1::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  // This one value in the party number asks for the choice of a party before the rest of the
  // window is settled, because the controls refreshed below may depend on who the party is.
  if (TestataDocAttiva.REC.NOMECLIFATT == 9999993) CambiaDestinatarioDoc(true);
  const bool fattura = TipoDocInInsieme(TipiDocFatture);
  CheckBox5_NcReso->setToolTip(
      fattura ? QStringLiteral("Se spuntata indica che il documento è una Nota di Credito")
      : DocDiVendita()
          ? QStringLiteral("Se spuntata indica che il documento è un DdT di Reso (Carica la merce)")
          : QStringLiteral(
                "Se spuntata indica che il documento è un DdT di Reso (Scarica la merce)"));
  // A hidden box must not keep a tick from a previous document, since LeggiControlliTestata reads
  // the tick as well as the visibility.
  if (CheckBox5_NcReso->isHidden()) CheckBox5_NcReso->setChecked(false);
  // A disabled field cannot be left by the user, so its editingFinished slot never formats it. The
  // computed amount is brought to the same format here.
  if (!Edit18->isEnabled()) {
    QString testo;
    RiformattaNumero(Edit18->text(), CodFormatoImporti, true, testo);
    Edit18->setText(testo);
  }
  AggiornaVisibilitaSconti();
  AggiornaControlliRitenuta();
  OffriGestioneRitenuta();
}

// Turns the document into a credit note or return and back. The printed name follows: the title
// for returns when ticked, the name stored in the header when unticked, so a name typed by hand in
// between is lost.
void TFormMfat1::CheckBox5_NcResoClick() {
  if (!Riempita) return;
  const bool nota = CheckBox5_NcReso->isChecked();
  CheckBox5_NcReso->setText(TitoloDocReso());
  if (nota) {
    Edit1_NomeDoc->setText(TitoloDocReso());
    if (TipoDocInInsieme(TipiDocDdt))
      CheckBox5_NcReso->setText(DocDiVendita() ? QStringLiteral("DdT di Reso (Carica la merce)")
                                               : QStringLiteral("DdT di Reso (Scarica la merce)"));
  } else {
    Edit1_NomeDoc->setText(TestataDocAttiva.REC.NomeDoc);
  }
  SegnaDocModificato();
  // Must be set before the two calls below: ImpostaColoreRigheDoc chooses the row colour from this
  // field of the header, not from the box. A tick on a hidden box does not count.
  TestataDocAttiva.REC.NotaCreditoOk = nota && Visibile(CheckBox5_NcReso);
  AggiornaTipoDocumento();
  ImpostaColoreRigheDoc();
}

void TFormMfat1::Edit2Exit() {
  ComponiDescrizioneDoc();
  AggiornaTipoDocumento();
}

void TFormMfat1::DateTimePicker1Change() {
  // Dates set by the program block the signal, and this test stops what may still arrive while the
  // controls are being filled. DataCambiata is reset when the window opens, so after closing it
  // tells whether the user touched the date.
  if (!Riempita) return;
  ComponiDescrizioneDoc();
  AggiornaTipoDocumento();
  ColoraData();
  SegnaDocModificato();
  DataCambiata = true;
}

namespace {

// Without an archive or a current element the party counts as not foreign, so the checks of VAT
// number, tax code and town below are carried out in full.
bool IntestatarioEstero() {
  RecArchivio* a = ArchivioIntestatario;
  if (a == nullptr || a->PElemtr == nullptr) return false;
  return PaeseEstero(LeggiCampoElementoNumPulito(a, a->PElemtr, CampoIntestatario::PaeseIva));
}

}  // namespace

// The check only warns: the text stays as typed and the field can be left. An empty number is
// accepted, and a foreign party is exempt because its numbers follow other rules.
void TFormMfat1::Edit_PivaExit() {
  const QString testo = Edit_Piva->text().trimmed();
  if (!testo.isEmpty() && !ControllaPartitaIva(testo) && !IntestatarioEstero())
    ErroreTradotto(QStringLiteral("Partita IVA errata"));
}

void TFormMfat1::Edit_CFExit() {
  // Besides a valid code, a text that passes SoloCifreTest is accepted without a message, since
  // companies in Italy may have a numeric tax code equal to the VAT number. As with the VAT
  // number, the message does not undo the entry.
  const QString testo = Edit_CF->text().trimmed();
  if (!testo.isEmpty() && !ControllaCodiceFiscale(testo) && !SoloCifreTest(testo) &&
      !IntestatarioEstero())
    ErroreTradotto(QStringLiteral("Codice Fiscale errato"));
}

void TFormMfat1::Edit21Exit() {
  // Completes the address only while the party's data are open for editing. When the town is
  // found, postcode, province and region are all overwritten with what CercaComune left in its
  // global results, including values typed by hand; when it is not found nothing changes.
  if (!CheckBox_Mod->isChecked() || IntestatarioEstero()) return;
  if (!CercaComune(Edit21->text(), true, false)) return;
  Edit21->setText(ComuneTrovato.trimmed());
  Edit6->setText(CapTrovato);
  Edit22->setText(ProvinciaTrovata);
  Edit23->setText(RegioneTrovata);
}

void TFormMfat1::Button_TabNomeDocClick() {
  QString scelto;
  ApriTabella(QStringLiteral("dei nomi dei documenti"), QStringLiteral("Nomi documento"),
              NomeTabellaNomiDoc(), scelto, -1, true, true, false, Edit1_NomeDoc->text());
  if (TabellaConfermata) Edit1_NomeDoc->setText(scelto);
}

void TFormMfat1::JvXPButton3Click() {
  // The progressive number is restored first and the fiscal number assigned on that basis; only
  // then is the printed form read back into the field. Edit2Exit is called directly because
  // setText does not raise editingFinished.
  TestataDocAttiva.REC.NumDoc = NumDocAttivo;
  AssegnaNumeroFiscale();
  Edit2->setText(NumeroDocStampa());
  Edit2Exit();
}

void TFormMfat1::BitBtn5Click() {
  static const char* const pagine[] = {
      "vendite\\test1_fatture.html", "vendite\\test1_ddt.html",
      "vendite\\test1_ordini.html",  "vendite\\test1_preventivi.html",
      "acquisti\\test1_fat_ac.html", "acquisti\\test1_ddt_ac.html",
  };
  const int tipo = TipoDocAttivo;
  // Types 1 to 6 pick the page at position type - 1, so type 2 opens the page at index 1, that of
  // the delivery notes. Any other type opens the page of supplier orders, which also keeps the
  // index inside the array.
  ApriHelp(tipo >= 1 && tipo <= 6 ? QString::fromLatin1(pagine[tipo - 1])
                                  : QStringLiteral("acquisti\\test1_ord_forn.html"));
}

// Clears the goods destination together with the party's data. Clearing by program raises no
// editingFinished, so title and name labels are refreshed here.
void TFormMfat1::Button_AzzClick() {
  for (QLineEdit* e : {Edit3, Edit4, Edit5, Edit6, Edit21, Edit22, Edit23, Edit7, Edit8, Edit9,
                       Edit_Piva, Edit_CF})
    e->clear();
  AggiornaTitoloTestata();
  MostraCognomeNome(0);
  SegnaDocModificato();
}

void TFormMfat1::Label27DoppioClick() {
  if (TipoDocAttivo != TipoDocPreventivo || !DocModificabileOk) return;
  QString indirizzo = Edit7->text().remove(QLatin1Char(' ')).toLower();
  const qsizetype chiocciola = indirizzo.indexOf(QLatin1Char('@'));
  indirizzo = QStringLiteral("www.") + indirizzo.mid(chiocciola + 1);
  ApriCollegamento(QUrl(QStringLiteral("https://") + indirizzo));
}

void TFormMfat1::Label5DoppioClick() {
  // Also limited to an editable quotation. Derives a name from the e-mail address in Edit7: the
  // part before the @, dots and hyphens turned into spaces, then everything but letters and spaces
  // dropped. From "ufficio.vendite2" remains "ufficio vendite", whose initials are then made
  // capital before it replaces Edit3.
  if (TipoDocAttivo != TipoDocPreventivo || !DocModificabileOk) return;
  const QString indirizzo = Edit7->text().remove(QLatin1Char(' ')).toLower();
  Edit7->setText(indirizzo);
  QString nome = indirizzo.section(QLatin1Char('@'), 0, 0);
  nome.replace(QLatin1Char('.'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
  QString lettere;
  for (const QChar c : nome)
    if (c.isLetter() || c == QLatin1Char(' ')) lettere += c;
  QString iniziali;
  InizialiMaiuscole(lettere, iniziali);
  Edit3->setText(iniziali);
}

// --- The routines of the document editor.

void ApriTestataDocumento(int& passo) {
  TFormMfat1& f = FinestraTestata();
  // No button pressed yet; the description, kind label and caption of the document.
  f.CodiceUscita = 0;
  ComponiDescrizioneDoc();
  AggiornaTipoDocumento();
  f.EtichetteCambiate = false;
  // The flags group as wide as last left, within 144 and a third of the window.
  int larghezza = LarghezzaGruppoStato < 144 ? 180 : LarghezzaGruppoStato;
  larghezza = std::clamp(larghezza, 144, std::max(144, f.width() / 3));
  f.Panel_Stato->setFixedWidth(larghezza);
  // The registry view is offered unless the record editor is already showing.
  f.Button_VisAna->setVisible(ApriAnagraficheAmmesso &&
                              !(FormInser != nullptr && FormInser->isVisible()));
  // Shown from now on, the date not yet changed; the grid on its first question.
  f.Mostrata = true;
  f.DataCambiata = false;
  if (f.StringGrid1->rowCount() > 1) f.StringGrid1->setCurrentCell(1, 1);
  // The additional data's notices and the number of the current question.
  AvvisaNoteAggiuntive();
  f.Label_nr->setText(QStringLiteral("N. ") +
                      QString::number(DomandaRigaDatiAggiuntivi(f.StringGrid1->currentRow())));
  // The goods destination's caption and the two boxes as last left.
  f.Label5->setText(TitoloDestinazioni());
  f.CheckBox_DtAgg->setChecked(AggiornaDatiAggiuntiviOk);
  f.CheckBox_AggDest->setChecked(AggiornaDestinazioneOk);
  AggiornaTitoloTestata();

  // The size and place of this type and series; the window shown modally, and what it leaves
  // remembered.
  RipristinaGeometriaFormProgettata(
      f, QStringLiteral("FormMfat1_") + QString::number(TipoDocAttivo) + CarattereBollettario());
  platform::MostraModale(f);
  SalvaGeometriaForm(f);
  // Covers every way of ending the modal run that left no code, so the step below always moves by
  // a real exit code.
  if (f.CodiceUscita == 0) f.CodiceUscita = UscitaTestataAnnulla;
  LarghezzaGruppoStato = f.Panel_Stato->width();
  AggiornaDatiAggiuntiviOk = f.CheckBox_DtAgg->isChecked();
  AggiornaDestinazioneOk = f.CheckBox_AggDest->isChecked();

  // Cost labels renamed and confirmed: the side's label list stored in the multi-user
  // settings when it differs.
  if (f.EtichetteCambiate) {
    QString elenco;
    for (const QLabel* l :
         {f.Label12_Trasp, f.Label14_Spese, f.Label16_Bolli, f.Label24_RitAc, f.Label23_Contr3})
      elenco += FormattaCampo(l->text());
    // Sales and purchases have separate lists, compared as one string of formatted fields. The
    // order of the labels above is therefore part of the stored format and must stay the same.
    QString& memorizzato = DocDiVendita() ? EtichetteSpeseVendite : EtichetteSpeseAcquisti;
    if (elenco != memorizzato) {
      // The settings are loaded again before the new list is assigned. In the opposite order the
      // load would put the stored list back and the renamed labels would be lost.
      LoadMulti();
      (DocDiVendita() ? EtichetteSpeseVendite : EtichetteSpeseAcquisti) = elenco;
      SaveMulti();
    }
  }

  // No longer shown; the editable state recomputed and the exit code added to the step.
  f.Mostrata = false;
  // Runs after Mostrata has been cleared, because the state is judged differently once the window
  // no longer holds a document.
  CalcolaDocModificabile();
  // The code is added, not assigned: the caller receives its own step moved on by the code of the
  // button pressed.
  passo += f.CodiceUscita;
}

// The counterpart of LeggiControlliTestata for the values; visibility is not touched. With
// destinazione false the three destination fields keep their present text. A new field in
// ControlliTestata has to be added in both routines, or it would be lost on the next save.
void ScriviControlliTestata(const ControlliTestata& c, bool destinazione) {
  TFormMfat1& f = FinestraTestata();
  f.Edit1_NomeDoc->setText(c.NomeDoc);
  f.Edit2->setText(c.NumeroStampato);
  {
    // Setting a date raises dateChanged just as a choice by the user does. The blocker keeps
    // DateTimePicker1Change from running while the other controls still hold the previous
    // document.
    const QSignalBlocker blocco(f.DateTimePicker1);
    f.DateTimePicker1->setDate(c.Data);
  }
  f.CheckBox5_NcReso->setChecked(c.NotaCredito);
  f.CheckBox_Iva->setChecked(c.IvaPerCassa);
  f.CheckBox_FtPa->setChecked(c.Elettronico);
  f.CheckBox_Sempl->setChecked(c.Semplificata);
  f.CheckBox_SpPy->setChecked(c.SplitPayment);

  ScriviControlliIntestatario(c, true, true, destinazione);
  f.CheckBox4->setChecked(c.NuovoCliente);

  f.Edit30->setText(c.ScontoAggiuntivo);
  f.Edit13->setText(c.Sconti[0]);
  f.Edit14->setText(c.Sconti[1]);
  f.Edit15->setText(c.Sconti[2]);
  f.Edit16->setText(c.Trasporto);
  f.Edit17->setText(c.IvaTrasporto);
  f.Edit18->setText(c.SpeseVarie);
  f.Edit19->setText(c.IvaSpeseVarie);
  f.Edit20->setText(c.Bolli);
  f.Edit28->setText(c.Ritenuta);
  f.Edit28b->setText(c.ImponibileRitenuta);
  f.Edit29_Contr->setText(c.Contributi);
  f.ComboBox_Contr->setCurrentIndex(c.TipoContributi);
  f.Edit29_Esz->setText(c.EsenzioneConai);
  f.Edit31->setText(c.IvaContributi);

  f.Edit32a->setText(c.TipoLavorazione);
  f.Edit32b->setText(c.FaseLavorazione);
  f.CheckBox_Fase->setChecked(c.FaseConclusa);

  f.CheckBox1->setChecked(c.Stampato);
  f.CheckBox2->setChecked(c.Scaricato);
  f.CheckBox3->setChecked(c.Trasferito);
  f.CheckBox6->setChecked(c.Sbloccato);
  f.Edit_TpPag->setText(c.TipoPagamento);
  f.Edit_ImPag->setText(c.ImportoPagamento);
  f.Edit_DtPag->setText(c.DataPagamento);
}

// The three switches allow a partial refresh, for example of the address alone, leaving text the
// user has typed in the other groups untouched.
void ScriviControlliIntestatario(const ControlliTestata& c, bool indirizzo, bool fiscali,
                                 bool destinazione) {
  TFormMfat1& f = FinestraTestata();
  if (indirizzo) {
    f.Edit3->setText(c.Nome1);
    f.Edit4->setText(c.Nome2);
    f.Edit5->setText(c.Indirizzo);
    f.Edit6->setText(c.Cap);
    f.Edit21->setText(c.Citta);
    f.Edit22->setText(c.Provincia);
    f.Edit23->setText(c.Zona);
  }
  if (fiscali) {
    f.Edit_Piva->setText(c.PartitaIva);
    f.Edit_CF->setText(c.CodiceFiscale);
  }
  if (destinazione) {
    f.Edit7->setText(c.DestinazioneNome);
    f.Edit8->setText(c.DestinazioneIndirizzo);
    f.Edit9->setText(c.DestinazioneCitta);
  }
}

// Fills the window from the active header without opening it; it can also run while the window is
// open. The sequence is: adjust the header, convert it to control values, write them, then derive
// captions, visibility and editable state from them. Riempita stays false until the controls hold
// the new document, so the handlers that test it remain idle.
void MostraTestata(bool mantieniDestinazione) {
  TFormMfat1& f = FinestraTestata();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The controls no longer hold the header; the category controls follow a changed count;
  // contributions of documents dated 2018 or earlier take the later form.
  f.Riempita = false;
  AggiornaCategorie(false);
  if (t.DAA <= 2018) ConvertiConaiPre2019();
  const ContestoTestata contesto = ContestoTestataAttiva();
  // Works on the header itself, so the conversion on the next line must come after it to pick up
  // the adjusted values.
  PreparaTestataDaMostrare(t, contesto);
  ControlliTestata controlli = ControlliDaTestata(t, contesto);
  controlli.Sbloccato = ModificaSbloccataOk;

  // The discounts' hint and colour, and the progressive number.
  SuggerimentiSconti();
  f.Label1->setText(t.NumDoc > 0 ? QStringLiteral("N. progressivo ") + QString::number(t.NumDoc)
                                 : QString());
  // The electronic-invoice box by the type; "Aggiorna Impegnato" where committed quantities
  // are kept; a header without a recipient address opens its fields for editing.
  f.CheckBox_FtPa->setVisible((DocumentoElettronicoIniz == 0 || DocumentoElettronicoIniz == 3) &&
                              DocTipoFattura());
  const bool impegnato = GestioneImpegnatoAttiva();
  f.CheckBox_AggImp->setVisible(impegnato);
  if (impegnato) f.CheckBox_AggImp->setChecked(true);
  if (t.DestFattNom2.trimmed().isEmpty() && t.DestFattInd.trimmed().isEmpty() &&
      t.DestFattCit.trimmed().isEmpty())
    f.CheckBox_Mod->setChecked(true);

  // The header's values into the controls (the goods destination unless kept), and the
  // warning about a party without VAT number or tax code when its registry asks for them.
  f.DestinazioneMantenuta = mantieniDestinazione && !f.CheckBox_AggDest->isChecked();
  ScriviControlliTestata(controlli, !f.DestinazioneMantenuta);
  // The boxes show only whether these bytes are above zero, while the labels depend on their exact
  // value. The bytes are therefore kept beside the controls and must be set before the labels are
  // built in MostraDidascalieStato.
  StatoScaricatoTestata = t.ScaricatoMag;
  StatoStampatoTestata = t.StampatoDoc3;
  if (ArchivioIntestatario != nullptr)
    AvvisoClienteSenzaPiva(ArchivioIntestatario->DAT.ControllarePivaOk ||
                           ArchivioIntestatario->DAT.ControllareCFisOk);
  MostraDatiAggiuntivi();
  // Miscellaneous costs are typed only when the type computes none; stamp duty computed when
  // the type asks for it; the work phases.
  f.Edit18->setEnabled(SpeseVarieConai == 0);
  CalcolaBolliAutomatici();
  AggiornaFasiLavorazione();
  f.Label18_Ut->setText(TestoUtenti());
  MostraCategorieTestata();
  f.Label8->setVisible(true);

  // Captions by the party's role and the type, and the withholding controls.
  DidascalieRuolo();
  f.GroupBox_DtAg->setTitle(TipoDocInInsieme(TipiDocFatture)
                                ? QStringLiteral(" Dati aggiuntivi non utilizzati nella Fattura "
                                                 "Elettronica ")
                                : QStringLiteral(" Dati aggiuntivi "));
  AggiornaControlliRitenuta();
  // Cash VAT fixed by the party (2 and above) cannot be unticked.
  f.CheckBox_Iva->setEnabled(t.TpIvaPerCassa < 2);
  MostraDidascalieStato();

  // What the type shows; filled from here on: the discounts' visibility, the date's colour,
  // the state group, the recipient's edit state and the natural person's names.
  VisibilitaPerTipo();
  f.Riempita = true;
  AggiornaVisibilitaSconti();
  ColoraData();
  AggiornaGruppoStato();
  AggiornaModificaDestinatario();
  MostraCognomeNome(0);
  AggiornaTitoloTestata();
}

// The series is added to a purely numeric number only: "12" with series "/A" gives "12/A del" and
// the date, while "12bis" is taken as complete and stays as it is. An empty number gets no series
// either.
QString DescrizioneDoc(const QString& numero, const QString& serie, const QString& data) {
  const bool soloCifre = !numero.isEmpty() && SoloCifreTest(numero);
  return (soloCifre ? numero + serie : numero) + QStringLiteral(" del ") + data;
}

QString ComponiDescrizioneDoc() {
  TFormMfat1& f = FinestraTestata();
  const QDate d = f.DateTimePicker1->date();
  return DescrizioneDoc(f.Edit2->text(), TestoSerieBollettario(),
                        FormattaData(d.day(), d.month(), d.year()));
}

QString TitoloDocumentoCorrente() {
  TFormMfat1& f = FinestraTestata();
  QString testo = f.Edit1_NomeDoc->text() + QLatin1Char(' ') + ComponiDescrizioneDoc() +
                  QStringLiteral(" di ") + NomeIntestatarioDoc();
  const QString destinazione = f.Edit7->text().trimmed();
  // The destination is named only for these types, and not when it is empty or reads "IDEM" in
  // upper or lower case, which means the goods go to the party itself.
  const bool emesso = TipoDocInInsieme({1, 2, 3, 4, 6});
  if (emesso && !destinazione.isEmpty() && destinazione.toUpper() != QLatin1String("IDEM"))
    testo += QStringLiteral(" (Dest. ") + f.Edit7->text() + QLatin1Char(')');
  return testo;
}

void AggiornaTitoloTestata() {
  TFormMfat1& f = FinestraTestata();
  QString caption;
  PrefissoCaption(QStringLiteral("Dati testata ") + TitoloDocumentoCorrente(), caption);
  if (DocModificatoOk) caption += QStringLiteral(" [modific.]");
  f.setWindowTitle(caption);
  // Only the caption changes with the state; the button leaves with the cancel code in both cases.
  f.BitBtn1->setText(DocModificatoOk ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
}

bool DocumentoElettronicoTestata() {
  TFormMfat1& f = FinestraTestata();
  // Fills just the fields that this question needs and passes them to the rule also used with
  // complete values, so the window and the stored header cannot disagree on what an electronic
  // document is.
  ControlliTestata c;
  c.Elettronico = f.CheckBox_FtPa->isChecked();
  c.ElettronicoVisibile = Visibile(f.CheckBox_FtPa);
  ContestoTestata x;
  x.DocumentoElettronicoIniz = DocumentoElettronicoIniz;
  return DocumentoElettronico(c, x);
}

// Takes a snapshot of the controls without changing the header. Several values are paired with
// their visibility, because a tick or discount on a hidden control must be told apart from one the
// user can see.
ControlliTestata LeggiControlliTestata() {
  const TFormMfat1& f = FinestraTestata();
  ControlliTestata c;
  c.NomeDoc = f.Edit1_NomeDoc->text();
  c.NumeroStampato = f.Edit2->text();
  c.Data = f.DateTimePicker1->date();
  c.NotaCredito = f.CheckBox5_NcReso->isChecked();
  c.NotaCreditoVisibile = Visibile(f.CheckBox5_NcReso);
  c.IvaPerCassa = f.CheckBox_Iva->isChecked();
  c.IvaPerCassaVisibile = Visibile(f.CheckBox_Iva);
  c.Elettronico = f.CheckBox_FtPa->isChecked();
  c.ElettronicoVisibile = Visibile(f.CheckBox_FtPa);
  c.Semplificata = f.CheckBox_Sempl->isChecked();
  c.SplitPayment = f.CheckBox_SpPy->isChecked();
  c.SplitPaymentVisibile = Visibile(f.CheckBox_SpPy);
  c.TipoDocumento = f.RadioGroup1->ItemIndex();
  c.VociTipoDocumento = f.RadioGroup1->Conta();
  c.TipoDocumentoVisibile = Visibile(f.RadioGroup1);

  c.Nome1 = f.Edit3->text();
  c.Nome2 = f.Edit4->text();
  c.Indirizzo = f.Edit5->text();
  c.Cap = f.Edit6->text();
  c.Citta = f.Edit21->text();
  c.Provincia = f.Edit22->text();
  c.Zona = f.Edit23->text();
  c.PartitaIva = f.Edit_Piva->text();
  c.CodiceFiscale = f.Edit_CF->text();
  c.NuovoCliente = f.CheckBox4->isChecked();

  c.DestinazioneNome = f.Edit7->text();
  c.DestinazioneIndirizzo = f.Edit8->text();
  c.DestinazioneCitta = f.Edit9->text();
  c.AggiornaDestinazione = f.CheckBox_AggDest->isChecked();
  for (std::size_t i = 0; i < 3; ++i) c.Categorie[i] = f.ComboCategoria[i]->currentText();

  c.ScontoAggiuntivo = f.Edit30->text();
  c.ScontoAggiuntivoVisibile = Visibile(f.Edit30);
  const QLineEdit* sconti[] = {f.Edit13, f.Edit14, f.Edit15};
  for (std::size_t i = 0; i < 3; ++i) {
    c.Sconti[i] = sconti[i]->text();
    c.ScontiVisibili[i] = Visibile(sconti[i]);
  }
  c.Trasporto = f.Edit16->text();
  c.IvaTrasporto = f.Edit17->text();
  c.SpeseVarie = f.Edit18->text();
  c.IvaSpeseVarie = f.Edit19->text();
  c.Bolli = f.Edit20->text();
  c.Ritenuta = f.Edit28->text();
  c.RitenutaVisibile = Visibile(f.Edit28);
  c.ImponibileRitenuta = f.Edit28b->text();
  c.ImponibileRitenutaVisibile = Visibile(f.Edit28b);
  c.Contributi = f.Edit29_Contr->text();
  c.TipoContributi = f.ComboBox_Contr->currentIndex();
  c.EsenzioneConai = f.Edit29_Esz->text();
  c.IvaContributi = f.Edit31->text();

  c.TipoLavorazione = f.Edit32a->text();
  c.FaseLavorazione = f.Edit32b->text();
  c.FaseConclusa = f.CheckBox_Fase->isChecked();

  c.Stampato = f.CheckBox1->isChecked();
  c.Scaricato = f.CheckBox2->isChecked();
  c.Trasferito = f.CheckBox3->isChecked();
  c.Sbloccato = f.CheckBox6->isChecked();
  c.TipoPagamento = f.Edit_TpPag->text();
  c.ImportoPagamento = f.Edit_ImPag->text();
  c.DataPagamento = f.Edit_DtPag->text();
  return c;
}

// Removes discounts the user can no longer see. It relies on the current visibility, so
// AggiornaVisibilitaSconti must have run for the present type and settings beforehand.
void SvuotaScontiNascosti() {
  TFormMfat1& f = FinestraTestata();
  for (QLineEdit* e : {f.Edit30, f.Edit13, f.Edit14, f.Edit15})
    if (!Visibile(e)) e->clear();
}

// Changes the shown date without the effects of a choice by the user: DataCambiata stays as it was
// and the document is not marked as changed.
void MostraDataTestata(const QDate& data) {
  TFormMfat1& f = FinestraTestata();
  const QSignalBlocker blocco(f.DateTimePicker1);
  f.DateTimePicker1->setDate(data);
}

void SegnaDocModificato() {
  // Tests the pointer instead of calling FinestraTestata, so marking a document never creates the
  // window. While the window is closed or still being prepared the call has no effect.
  if (FormMfat1 == nullptr || !FormMfat1->Mostrata) return;
  SegnaDettaglioModificato(true);
  AggiornaTitoloTestata();
}

// --- The editable state and the state group.

void ApplicaDocModificabile() {
  TFormMfat1& f = FinestraTestata();
  const bool m = DocModificabileOk;
  for (QWidget* w : std::initializer_list<QWidget*>{
           f.CheckBox_SpPy, f.CheckBox5_NcReso, f.CheckBox_FtPa, f.CheckBox_Sempl,
           f.DateTimePicker1, f.Panel5, f.SpeedButton_CbDest, f.Button_Azz, f.Button_Tab,
           f.CheckBox_ModDom, f.Button1_dm, f.Button_RicCli, f.Button_RicPers, f.Button_TabNomeDoc,
           f.JvXPButton2, f.ComboBox_Contr})
    w->setEnabled(m);
  // Repeats the limit applied in MostraTestata, since this routine runs later and would otherwise
  // enable a box that the party's setting keeps fixed.
  f.CheckBox_Iva->setEnabled(m && TestataDocAttiva.REC.TpIvaPerCassa < 2);
  for (QWidget* w : std::initializer_list<QWidget*>{
           f.Button_AggRisp, f.Button_AggSingRisp, f.Button_AzzRisp, f.Button_Inc, f.Button_SvCont})
    w->setVisible(m);
  for (QLineEdit* e :
       {f.Edit1_NomeDoc, f.Edit2,  f.Edit7,  f.Edit8,      f.Edit9,      f.Edit14,    f.Edit15,
        f.Edit16,        f.Edit17, f.Edit18, f.Edit19,     f.Edit20,     f.Edit28,    f.Edit28b,
        f.Edit29_Contr,  f.Edit30, f.Edit31, f.Edit_TpPag, f.Edit_ImPag, f.Edit_DtPag})
    e->setReadOnly(!m);
  f.Edit29_Esz->setReadOnly(
      !m && ArchivioIntestatario != nullptr &&
      NumCampoAttivo(ArchivioIntestatario, CampoIntestatario::EsenzioneConai) > 0);
  f.StringGrid1->ImpostaModifica(m);
  // Saving stays possible on a locked document when reserved commands are allowed.
  f.BitBtn3_Salva->setEnabled(m || ComandiRiservatiOk);
  f.CheckBox_Mod->setVisible(m || ApriAnagraficheAmmesso);
  AggiornaFasiLavorazione();
  f.Button_Pn->setVisible(true);
}

void AggiornaEtichetteStato() {
  TFormMfat1& f = FinestraTestata();
  f.Label_c1->setText(EtichettaStatoStampato(f.CheckBox1->text(), StatoStampatoTestata));
  f.Label_c2->setText(EtichettaStatoScaricato(f.CheckBox2->text(), StatoScaricatoTestata));
  f.Label_c3->setText(f.CheckBox3->text());
}

// Recomputes everything that follows from the state boxes, the unlocking tick and the payment
// fields. ModificaSbloccataOk is updated before CalcolaDocModificabile so that a fresh tick on
// CheckBox6 counts at once, and CalcolaGruppoStato in turn receives the new editable state.
void AggiornaGruppoStato() {
  TFormMfat1& f = FinestraTestata();
  const ControlliTestata c = LeggiControlliTestata();
  ModificaSbloccataOk = c.Sbloccato;
  // While the window holds no document the header's state decides.
  CalcolaDocModificabile();
  const AspettoGruppoStato g = CalcolaGruppoStato(c, ContestoTestataAttiva(), DocModificabileOk);
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.CheckBox1, f.CheckBox2, f.CheckBox3, f.CheckBox_AggImp})
    w->setEnabled(g.CaselleAbilitate);
  const QString rosso = QStringLiteral("color: #FF0000;");
  QLabel* const etichette[] = {f.Label_c1, f.Label_c2, f.Label_c3};
  for (std::size_t i = 0; i < 3; ++i)
    etichette[i]->setStyleSheet(g.EtichetteRosse[i] ? rosso : QString());
  f.CheckBox_ModDom->setVisible(g.CaselleAbilitate);

  ApplicaDocModificabile();
  f.RadioGroup1->setEnabled(g.TipoAbilitato);
  f.CheckBox_Iva->setStyleSheet(g.IvaRossa ? rosso : QString());
  for (QLineEdit* e : {f.Edit_TpPag, f.Edit_ImPag, f.Edit_DtPag})
    e->setVisible(g.PagamentoVisibile);
  f.Label_Pag_Trasf->setVisible(g.EtichettaPagamentoVisibile);
  f.Label_Pag_Trasf->setText(g.EtichettaPagamento);
}

// Reached from a click on the box and from one on its label. It is refused while the window is not
// open or the box is disabled. Afterwards box, label and group are all rebuilt from the byte, so
// they agree with it whatever happened in the panel.
void ModificaStatoStampato() {
  TFormMfat1& f = FinestraTestata();
  if (!f.Mostrata || !f.CheckBox1->isEnabled()) return;
  ModificaStatoDocumento(StatoStampatoTestata, false, QString());
  f.CheckBox1->setChecked(StatoStampatoTestata > 0);
  AggiornaEtichetteStato();
  AggiornaGruppoStato();
}

void ModificaStatoScaricato() {
  TFormMfat1& f = FinestraTestata();
  if (!f.Mostrata || !f.CheckBox2->isEnabled()) return;
  // Differs from the printed state in passing true and a text with the references of the
  // fulfilment, built from the byte before the panel can change it.
  ModificaStatoDocumento(StatoScaricatoTestata, true,
                         TestoRifEvasione(false, StatoScaricatoTestata));
  f.CheckBox2->setChecked(StatoScaricatoTestata > 0);
  AggiornaEtichetteStato();
  AggiornaGruppoStato();
}

void AggiornaTipoDocumento() {
  TFormMfat1& f = FinestraTestata();
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // A first value that stands for ordinary documents; the branches at the end replace it for
  // credit notes, returns and electronic invoices.
  f.Label8->setText(NomeTipoDocSottotipo(t.TipoDocForn2));
  const bool fattura = TipoDocInInsieme(TipiDocFatture);
  // A tick on a hidden box does not make a credit note. Since only the box's own flag is read, the
  // answer does not depend on the window being on screen.
  const bool nota = f.CheckBox5_NcReso->isChecked() && !f.CheckBox5_NcReso->isHidden();
  if (fattura && !nota) {
    f.CheckBox_FtPa->setText(QStringLiteral("Fattura Elettronica"));
    f.CheckBox_FtPa->setToolTip(QStringLiteral(
        "Se spuntata indica che il documento è una Fattura Elettronica per PA o B2B o B2C"));
    f.CheckBox_Sempl->setText(QStringLiteral("semplificata"));
    f.CheckBox_Sempl->setToolTip(
        QStringLiteral("Se spuntata indica che si vuole utilizzare la Fattura Semplificata"));
  } else {
    f.CheckBox_FtPa->setText(QStringLiteral("Documento Elettronico"));
    f.CheckBox_FtPa->setToolTip(
        nota ? QStringLiteral("Se spuntata indica che il documento è un documento Elettronico")
             : QStringLiteral(
                   "Se spuntata indica che il documento potrà diventare una Fattura Elettronica"));
    f.CheckBox_Sempl->setText(QStringLiteral("semplificato"));
    f.CheckBox_Sempl->setToolTip(QStringLiteral(
        "Se spuntata indica che si vuole utilizzare il formato Semplificato del documento"));
  }
  // Asked after the captions are set but before the final label, because the same kind of document
  // gets a different label when electronic: a ticked credit note on an electronic invoice shows
  // the credit note text, a return on a delivery note the title from TitoloDocReso.
  const bool elettronico = DocumentoElettronicoTestata();
  if (nota)
    f.Label8->setText(fattura && elettronico ? QStringLiteral("> > > Nota di Credito El. < < <")
                                             : TitoloDocReso());
  else if (fattura && elettronico)
    f.Label8->setText(QStringLiteral("> > > Fattura El. < < <"));
  AggiornaTitoloTestata();
}

// A credit note has one colour on both sides; otherwise sales and purchases use their own setting.
// The choice rests on the header field, so NotaCreditoOk has to be up to date before the call.
int ImpostaColoreRigheDoc() {
  if (TestataDocAttiva.REC.NotaCreditoOk)
    ColoreRigheDoc = ColoreNotaCredito;
  else
    ColoreRigheDoc = DocDiVendita() ? ColoreRigheAlterne : ColoreRigheAlterneAcquisti;
  return ColoreRigheDoc;
}

void EtichetteSpeseTestata() {
  TFormMfat1& f = FinestraTestata();
  // Loads the captions of this type into the shared label variables, which the lines below then
  // copy to the window; the call has to come first.
  EtichetteSpeseDoc(TipoDocAttivo);
  f.Label12_Trasp->setText(EtichettaTrasporto);
  f.Label14_Spese->setText(EtichettaSpeseVarie);
  f.Label16_Bolli->setText(EtichettaSpeseBolli);
  f.Label24_RitAc->setText(EtichettaRitenuta);
  f.Label23_Contr3->setText(EtichettaContributi);
}

bool AggiornaImpegnatoSpuntato() {
  TFormMfat1& f = FinestraTestata();
  // While the controls do not hold a document the tick means nothing, so the general setting
  // answers. Once filled, the box must be both offered and ticked.
  if (!f.Riempita) return GestioneImpegnatoAttiva();
  return !f.CheckBox_AggImp->isHidden() && f.CheckBox_AggImp->isChecked();
}

void AggiornaVisibilitaSconti() {
  TFormMfat1& f = FinestraTestata();
  f.GroupBox_DtAg->setVisible(DatiAggiuntiviInUso());
  f.Label_sc->setVisible(ScontiTestataSommatiOk);
  f.Label6_sc->setVisible(ScontiTestataSommatiOk);
  f.Label12_sc->setVisible(!ScontiTestataSommatiOk);
  // The header discount applies when the rows take it ("a fasce" with the party's list -1 too).
  int modo = TipoScontoDettaglio;
  int listino = TestataDocAttiva.REC.Listino;
  ModoScontoDettaglio(modo, listino);
  // Three independent reasons show the discount fields: the resulting mode is 1, header discounts
  // are added to those of the rows, or an invoice type carries them in its XML.
  const bool scontoTestata =
      modo == 1 || ScontiTestataSommatiOk || (DocTipoFattura() && ScontiTestataInXmlOk);
  for (QWidget* w : std::initializer_list<QWidget*>{f.Edit13, f.Edit14, f.Edit15, f.Label22,
                                                    f.Label10, f.Label11})
    w->setVisible(scontoTestata);
  // A chain in which each line depends on the previous one: the simplified box needs the
  // electronic box shown and ticked, and the button for the electronic invoice needs the
  // simplified box shown. Unticking the electronic box therefore removes both. Swapping the lines
  // would leave the button one step behind.
  f.CheckBox_Sempl->setVisible(Visibile(f.CheckBox_FtPa) && f.CheckBox_FtPa->isChecked());
  f.Button_FtPa->setVisible(Visibile(f.CheckBox_Sempl) && DocTipoFattura());
  AggiornaTipoDocumento();
}

// Makes the handlers that test Riempita ignore the controls until MostraTestata fills them again.
// The window is neither created nor emptied.
void AzzeraMemoriaTestata() {
  if (FormMfat1 != nullptr) FormMfat1->Riempita = false;
  AzzeraStatoAvvisiAggiuntivi();
}

void AggiornaRisposteTestata(int modo) {
  // The header window's additional data first (as "Aggiorna tutti" does), then the default
  // answers expanded again into the header.
  RegistraTestata(false);
  AggiornaDatiAggiuntivi(modo);
}

}  // namespace qo
