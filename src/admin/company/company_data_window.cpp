/*
 * Builds the company data window, fills it from global settings and writes them back when the
 * person presses OK. ApriDatiAzienda loads the globals, copies them into a DatiFinestraAzienda,
 * hands that to Riempi and runs the window modally. Leggi later turns the widgets back into the
 * same structure, which BitBtn1Click checks, copies into the globals through ApplicaDatiAzienda
 * and saves. The company list and the two logos travel apart from that structure, in the window's
 * own aziende, logo and logoCambiato. Cancelling reloads the globals from storage, so the order
 * load, fill, apply, save must be kept.
 */
#include "admin/company/company_data_window.h"

#include "admin/company/company_data_rules.h"
#include "admin/system_settings_window.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/check_character.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/company_data_window.h"
#include "foundation/windows/modal_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "printing/result_windows.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QHeaderView>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableWidget>

namespace qo {

namespace {

using R = RecDatiMittenteFE;
using platform::CreaControllo;

// Copy and paste go through these two files in the archives folder rather than the clipboard. Each
// copy button writes one line of text and the matching paste button reads back just the first
// line, so both sides must keep the same name and the one-line form.
const QString FileTrasferimentoRighe = QStringLiteral("App_Dt_Ut.tmp");
const QString FileTrasferimentoMittente = QStringLiteral("App_Dt_FE.tmp");
// The same format code is used to show the default VAT value and to parse it again, so what
// DatiAziendaCorrenti writes is in the form ApplicaDatiAzienda expects.
constexpr int CodiceFormatoIva = 30;

// The sender-data text fields: the group they stand in, object name, field and caption.
struct DefCampo {
  int gruppo;  // 0 transmitter, 1 registry data, 2 additional data, 3 stable organisation,
               // 4 REA, 5 fiscal representative
  const char* nome;
  // The pointer to member ties a text box to its field of the record, so one loop can build the
  // boxes, another fill them and a third read them, with no line of code per field.
  QString R::*campo;
  const char* etichetta;
};
// The order here is the order of the rows inside each group. Groups 1 and 5 must keep three
// entries before "Denominazione", because the "Persona Fisica" box is inserted at row 3 of both
// forms. The object names are also looked up as text by Campo and DisponiPagina, so a renamed
// entry must be changed there too.
const DefCampo CampiMittente[] = {
    {0, "Ed_IT1", &R::IdPaeseTrasmittente, "IdPaese"},
    {0, "Ed_Piva1", &R::IdCodiceTrasmittente, "IdCodice"},
    {0, "Ed_Tel1", &R::TelefonoTrasmittente, "Telefono"},
    {0, "Ed_Email1", &R::EmailTrasmittente, "Email"},
    {1, "Ed_IT2", &R::IdPaese, "IdPaese"},
    {1, "Ed_Piva2", &R::IdCodice, "Partita IVA"},
    {1, "Ed_CodFisc2", &R::CodiceFiscale, "Codice Fiscale"},
    {1, "Ed_RagSoc2", &R::Denominazione, "Denominazione"},
    {1, "Ed_Nome2", &R::Nome, "Nome"},
    {1, "Ed_Cogn2", &R::Cognome, "Cognome"},
    {1, "Ed_Ind2", &R::IndirizzoSede, "Indirizzo"},
    {1, "Ed_NumCiv2", &R::NumeroCivicoSede, "Numero civico"},
    {1, "Ed_Cap2", &R::CapSede, "CAP"},
    {1, "Ed_Cit2", &R::ComuneSede, "Comune"},
    {1, "Ed_Prov2", &R::ProvinciaSede, "Provincia"},
    {1, "Ed_Naz2", &R::NazioneSede, "Nazione"},
    {2, "Ed_Tit2", &R::Titolo, "Titolo"},
    {2, "Ed_Eori2", &R::CodEori, "Codice EORI"},
    {2, "Ed_Albo2", &R::AlboProfessionale, "Albo professionale"},
    {2, "Ed_ProvAlbo2", &R::ProvinciaAlbo, "Provincia albo"},
    {2, "Ed_NumAlbo2", &R::NumeroIscrizioneAlbo, "Numero iscrizione albo"},
    {2, "Ed_DataAlbo2", &R::DataIscrizioneAlbo, "Data iscrizione albo"},
    {2, "Ed_Tel2", &R::TelefonoContatti, "Telefono"},
    {2, "Ed_Fax2", &R::Fax, "Fax"},
    {2, "Ed_Email2", &R::EmailContatti, "Email"},
    {2, "Ed_RifAmm2", &R::RiferimentoAmministrazione, "Riferimento amministrazione"},
    {3, "Ed_IndNr2", &R::IndirizzoStabile, "Indirizzo"},
    {3, "Ed_NumCivNr2", &R::NumeroCivicoStabile, "Numero civico"},
    {3, "Ed_CapNr2", &R::CapStabile, "CAP"},
    {3, "Ed_CitNr2", &R::ComuneStabile, "Comune"},
    {3, "Ed_ProvNr2", &R::ProvinciaStabile, "Provincia"},
    {3, "Ed_NazNr2", &R::NazioneStabile, "Nazione"},
    {4, "Ed_UffRea2", &R::UfficioRea, "Ufficio"},
    {4, "Ed_NumRea2", &R::NumeroRea, "Numero REA"},
    {4, "Ed_CapRea2", &R::CapitaleSociale, "Capitale sociale"},
    {5, "Ed_IT3", &R::IdPaeseRappr, "IdPaese"},
    {5, "Ed_Piva3", &R::IdCodiceRappr, "Partita IVA"},
    {5, "Ed_CodFisc3", &R::CodiceFiscaleRappr, "Codice Fiscale"},
    {5, "Ed_RagSoc3", &R::DenominazioneRappr, "Denominazione"},
    {5, "Ed_Nome3", &R::NomeRappr, "Nome"},
    {5, "Ed_Cogn3", &R::CognomeRappr, "Cognome"},
    {5, "Ed_Tit3", &R::TitoloRappr, "Titolo"},
    {5, "Ed_Eori3", &R::CodEoriRappr, "Codice EORI"},
};

QString PercorsoTrasferimento(const QString& nome) {
  return PercorsoArchivi(nome);
}

// The flag letta tells a file that is absent, unreadable or without lines from one whose first
// line is simply blank: both give an empty text, but only the second sets letta to true. The path
// is resolved and read only after the existence test has passed.
QString PrimaRigaFile(const QString& percorso, bool& letta) {
  QStringList righe;
  letta = platform::EsisteFile(percorso) &&
          platform::LeggiRigheTesto(platform::TrovaPercorso(percorso), righe) && !righe.isEmpty();
  return letta ? righe.first() : QString();
}

}  // namespace

// Takes a snapshot of the globals for Riempi. The window then works on its own copy, and the
// globals stay as they are until ApplicaDatiAzienda runs.
DatiFinestraAzienda DatiAziendaCorrenti() {
  DatiFinestraAzienda d;
  d.righe = RigheIntestazioneDitta;
  d.mittente = DatiMittenteDaMostrare(DatiMittenteFE);
  d.prezziIvaCompresa = PrezziIvaCompresaOk;
  d.costiIvaCompresa = CostiIvaCompresaOk;
  d.archiviPersonalizzabili = ArchiviPersonalizzabiliOk;
  // The value becomes the index of a radio group with three entries, so a stored number outside
  // the range is pulled to the nearest end: 5 gives 2 and -1 gives 0.
  d.tipoSalvataggio = qBound(0, TipoSalvataggio, 2);
  FormattaNumero(CodiceFormatoIva, false, d.ivaPredefinita, IvaPredefinita);
  return d;
}

// Copies the window's values into the globals without saving anything to disk. The result is false
// only when the default VAT text cannot be converted; the other values have been applied even
// then.
bool ApplicaDatiAzienda(const DatiFinestraAzienda& d) {
  RigheIntestazioneDitta = d.righe;
  DatiMittenteFE = d.mittente;
  PrezziIvaCompresaOk = d.prezziIvaCompresa;
  CostiIvaCompresaOk = d.costiIvaCompresa;
  ArchiviPersonalizzabiliOk = d.archiviPersonalizzabili;
  bool errore = false;
  // The conversion goes into a local first, so a text that cannot be read leaves the previous
  // IvaPredefinita in place instead of overwriting it.
  const double iva = ConvertiRealeFlag(d.ivaPredefinita, CodiceFormatoIva, errore);
  if (!errore) IvaPredefinita = iva;
  TipoSalvataggio = d.tipoSalvataggio;
  // The three settings are passed by reference and changed in place. Types 1 and 2 therefore
  // overwrite what was set individually for accessories, photos and folder 3, while type 0,
  // "Personalizzato", leaves them alone.
  ApplicaTipoSalvataggio(d.tipoSalvataggio, SalvaFileAccessori, SalvaFoto,
                         TipoSalvataggioCartella3);
  SegnalaDatiErrati(errore, QStringLiteral("IVA predefinita"));
  return !errore;
}

// Creates all five pages in both modes, even when only the sender page will be shown, because
// Riempi and Leggi touch the widgets of the other pages as well. The widgets hold no data yet when
// the constructor ends; the caller must run Riempi.
TFormSysAzi::TFormSysAzi(bool soloMittente, QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormSysAzi"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Dati globali relativi all'attività che si vuole gestire"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // Heading lines.
  TabSheet1_DtUt = CreaControllo<QWidget>(this, "TabSheet1_DtUt");
  auto* righe = new QFormLayout;
  for (int i = 0; i < 8; ++i) {
    const QByteArray nome = "Edit_Riga" + QByteArray::number(i + 1);
    EditRiga[i] = CreaControllo<QLineEdit>(TabSheet1_DtUt, nome.constData());
    EditRiga[i]->setMinimumWidth(560);
    righe->addRow(QStringLiteral("Riga %1°").arg(i + 1), EditRiga[i]);
  }
  auto* copiaUt = CreaControllo<QPushButton>(TabSheet1_DtUt, "Button_CopyUt", QStringLiteral("Copia Dati"));
  auto* incollaUt =
      CreaControllo<QPushButton>(TabSheet1_DtUt, "Button_IncUt", QStringLiteral("Incolla Dati"));
  // Pasting is offered only when a transfer file already exists. Button_CopyUtClick shows the
  // button later, once it has written one.
  incollaUt->setVisible(platform::EsisteFile(PercorsoTrasferimento(FileTrasferimentoRighe)));
  platform::LayoutFinestra(TabSheet1_DtUt, {righe, platform::LayoutRiga({copiaUt, incollaUt,
                                                                         platform::Elastico{}}),
                                            platform::Elastico{}});
  connect(copiaUt, &QPushButton::clicked, this, &TFormSysAzi::Button_CopyUtClick);
  connect(incollaUt, &QPushButton::clicked, this, &TFormSysAzi::Button_IncUtClick);

  // This has to come before the soloMittente branch below, which hides CheckBox_Cons, a widget
  // that CreaPaginaMittente creates.
  TabSheet3_FtPA = CreaPaginaMittente();

  // Program parameters.
  TabSheet4_Parm = CreaControllo<QWidget>(this, "TabSheet4_Parm");
  auto* attenzione = CreaControllo<QGroupBox>(TabSheet4_Parm, "GroupBox_Iva", QStringLiteral("Attenzione!"));
  auto* avviso = CreaControllo<QLabel>(
      attenzione, "Label_Iva",
      QStringLiteral("Definire bene questi due parametri all'inizio e non modificarli durante il "
                     "funzionamento del programma"));
  avviso->setWordWrap(true);
  // Each pair of radio buttons gets a parent of its own. Qt makes radio buttons with the same
  // parent exclude each other, so with a shared parent choosing the VAT mode of the costs would
  // clear the one chosen for the prices.
  auto* gruppoPrezzi = CreaControllo<QWidget>(attenzione, "Panel_c1");
  RadioButton_c1N = CreaControllo<QRadioButton>(gruppoPrezzi, "RadioButton_c1N", QStringLiteral("IVA   Esclusa"));
  RadioButton_c1 = CreaControllo<QRadioButton>(gruppoPrezzi, "RadioButton_c1", QStringLiteral("IVA   Compresa"));
  gruppoPrezzi->setLayout(platform::LayoutRiga({new QLabel(QStringLiteral("Prezzi di Vendita:")),
                                                RadioButton_c1N, RadioButton_c1, platform::Elastico{}}));
  auto* gruppoCosti = CreaControllo<QWidget>(attenzione, "Panel_c2");
  RadioButton_c2N = CreaControllo<QRadioButton>(gruppoCosti, "RadioButton_c2N", QStringLiteral("IVA   Esclusa"));
  RadioButton_c2 = CreaControllo<QRadioButton>(gruppoCosti, "RadioButton_c2", QStringLiteral("IVA   Compresa"));
  gruppoCosti->setLayout(platform::LayoutRiga({new QLabel(QStringLiteral("Costi d'acquisto:")),
                                               RadioButton_c2N, RadioButton_c2, platform::Elastico{}}));
  platform::LayoutFinestra(attenzione, {avviso, gruppoPrezzi, gruppoCosti});
  CheckBox3 = CreaControllo<QCheckBox>(
      TabSheet4_Parm, "CheckBox3",
      QStringLiteral("Gli archivi aggiuntivi personalizzabili (Es. Contatti)"));
  // The position of an entry is the stored backup type: 0 "Personalizzato", 1 "Minimo", 2
  // "Massimo". Reordering the texts would change the meaning of values already saved.
  RadioGroup_MinMax = new platform::GruppoRadio(
      TabSheet4_Parm, "RadioGroup_MinMax", QStringLiteral(" Tipo di salvataggio ... "),
      {QStringLiteral("Personalizzato"), QStringLiteral("Minimo (spazio x3)"),
       QStringLiteral("Massimo (spazio x15)")});
  Edit_IvaDef = CreaControllo<QLineEdit>(TabSheet4_Parm, "Edit_IvaDef");
  Edit_IvaDef->setMaximumWidth(120);
  platform::LayoutFinestra(
      TabSheet4_Parm,
      {attenzione, CheckBox3, RadioGroup_MinMax,
       platform::LayoutRiga({new QLabel(QStringLiteral(
                                 "Valore da inserire quando l’IVA non viene specificata")),
                             Edit_IvaDef, platform::Elastico{}}),
       platform::Elastico{}});

  // Logos.
  TabSheet5_Logo = CreaControllo<QWidget>(this, "TabSheet5_Logo");
  const char* titoli[2] = {"Logo Intestazione (dimensioni consigliate 1000x600)",
                           "Logo con effetto filigrana (dimensioni consigliate 1000x600)"};
  const char* leggi[2] = {"JvXPButton1", "JvXPButton2"};
  const char* nessuno[2] = {"JvXPButton11", "JvXPButton12"};
  const char* incolla[2] = {"JvXPButton7", "JvXPButton8"};
  const char* immagini[2] = {"Image1", "Image2"};
  auto* riga = new QHBoxLayout;
  for (int n = 0; n < 2; ++n) {
    auto* gruppo = CreaControllo<QGroupBox>(TabSheet5_Logo, n ? "GroupBox_Logo2" : "GroupBox_Logo1",
                                            QString::fromUtf8(titoli[n]));
    Immagine[n] = CreaControllo<QLabel>(gruppo, immagini[n]);
    Immagine[n]->setFixedSize(300, 180);
    Immagine[n]->setAlignment(Qt::AlignCenter);
    Immagine[n]->setFrameShape(QFrame::Box);
    auto* bLeggi = CreaControllo<QPushButton>(gruppo, leggi[n], QStringLiteral("Leggi e Importa"));
    auto* bIncolla = CreaControllo<QPushButton>(gruppo, incolla[n], QStringLiteral("Incolla"));
    auto* bNessuno = CreaControllo<QPushButton>(gruppo, nessuno[n], QStringLiteral("Nessuno"));
    bNessuno->setToolTip(
        QStringLiteral("Cancella il logo e nei documenti non viene utilizzato nessun logo."));
    platform::LayoutFinestra(gruppo,
                             {Immagine[n], platform::LayoutRiga({bLeggi, bIncolla, bNessuno})});
    riga->addWidget(gruppo);
    // The lambdas copy n, since the loop variable is gone when a button is pressed. The same
    // index, 0 for the heading logo and 1 for the watermark, selects the entry in Immagine, logo
    // and logoCambiato and the file name used on saving.
    connect(bLeggi, &QPushButton::clicked, this, [this, n] { LeggiLogo(n); });
    connect(bIncolla, &QPushButton::clicked, this, [this, n] { IncollaLogo(n); });
    connect(bNessuno, &QPushButton::clicked, this, [this, n] { NessunLogo(n); });
  }
  platform::LayoutFinestra(TabSheet5_Logo, {riga, platform::Elastico{}});

  // Companies.
  TabSheet7_Aziende = CreaControllo<QWidget>(this, "TabSheet7_Aziende");
  StringGrid1 = CreaControllo<QTableWidget>(TabSheet7_Aziende, "StringGrid1");
  StringGrid1->setColumnCount(4);
  StringGrid1->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione"),
                                          QStringLiteral("S/N."),
                                          QStringLiteral("Cartella di Lavoro")});
  // The grid only displays the vector aziende, and row r stands for aziende[r]. Editing in the
  // cells is off because a typed text would not reach the vector and would be lost at the next
  // redraw.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  StringGrid1->setColumnWidth(1, 300);
  auto* nuova = CreaControllo<QPushButton>(TabSheet7_Aziende, "Button_InsAz",
                                           QStringLiteral("Crea una nuova Azienda"));
  auto* modifica = CreaControllo<QPushButton>(TabSheet7_Aziende, "Button_ModAz",
                                              QStringLiteral("Modifica dati Azienda"));
  auto* cancella = CreaControllo<QPushButton>(TabSheet7_Aziende, "Button_CancAz",
                                              QStringLiteral("Cancella"));
  cancella->setToolTip(QStringLiteral("Cancella l’Azienda dall’elenco delle Aziende ma non "
                                      "cancella la sua Cartella di Lavoro"));
  CheckBox2c = CreaControllo<QCheckBox>(TabSheet7_Aziende, "CheckBox2c", QStringLiteral("Azienda Attiva"));
  auto* avvisoAz = CreaControllo<QLabel>(
      TabSheet7_Aziende, "Label_AzNonAtt",
      QStringLiteral("> > >   Attenzione! Azienda non attiva. < < < "));
  avvisoAz->hide();
  CheckBox_ChiediAvvio = CreaControllo<QCheckBox>(TabSheet7_Aziende, "CheckBox_ChiediAvvio",
                                                  QStringLiteral("Chiedi Azienda all’avvio"));
  platform::LayoutFinestra(TabSheet7_Aziende,
                           {StringGrid1,
                            platform::LayoutRiga({CheckBox2c, avvisoAz, platform::Elastico{}}),
                            platform::LayoutRiga({nuova, modifica, cancella, platform::Elastico{},
                                                  CheckBox_ChiediAvvio})});
  connect(nuova, &QPushButton::clicked, this, &TFormSysAzi::NuovaAzienda);
  connect(modifica, &QPushButton::clicked, this, &TFormSysAzi::ModificaAzienda);
  connect(cancella, &QPushButton::clicked, this, &TFormSysAzi::CancellaAzienda);
  // The signal is clicked and not toggled on purpose of direction: the row handler below calls
  // setChecked, which does not emit clicked, so moving to another row cannot write a state into a
  // company.
  connect(CheckBox2c, &QCheckBox::clicked, this, &TFormSysAzi::CheckBox2cClick);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this, avvisoAz] {
    const int r = StringGrid1->currentRow();
    // With no current row, or one beyond the vector, the company counts as active and the warning
    // stays hidden. The range tests come first so that aziende is indexed only with a valid row.
    const bool attiva = r < 0 || r >= int(aziende.size()) || aziende[r].attiva;
    CheckBox2c->setChecked(attiva);
    avvisoAz->setVisible(!attiva);
  });

  // In this mode the sender page is the only tab. The other four pages remain children of the
  // dialog without a place in a tab or layout, so they are hidden explicitly; otherwise they would
  // be drawn over the window's own content.
  if (soloMittente) {
    CheckBox_Cons->hide();
    PageControl1->addTab(TabSheet3_FtPA, QStringLiteral("Fattura Elettronica"));
    for (QWidget* w : {TabSheet1_DtUt, TabSheet4_Parm, TabSheet5_Logo, TabSheet7_Aziende})
      w->hide();
  } else {
    PageControl1->addTab(TabSheet1_DtUt, QStringLiteral("  Dati Utente  "));
    PageControl1->addTab(TabSheet3_FtPA, QStringLiteral("Fattura Elettronica"));
    PageControl1->addTab(TabSheet4_Parm, QStringLiteral("Parametri Programma"));
    PageControl1->addTab(TabSheet5_Logo, QStringLiteral(" Logo Utente "));
    PageControl1->addTab(TabSheet7_Aziende, QStringLiteral("   Aziende   "));
  }

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(100);
  RichEdit1->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  Label50 = CreaControllo<QLabel>(this, "Label50", QStringLiteral("Help"));
  Label50->setToolTip(QStringLiteral("Ingrandisce la finestra dell'Help"));
  CheckBox27 = CreaControllo<QCheckBox>(this, "CheckBox27");
  CheckBox27->setToolTip(QStringLiteral("Attiva o disattiva la visualizzazione dell'Help"));
  CheckBox27->setChecked(HelpDatiSistemaVisibileOk);
  RichEdit1->setVisible(HelpDatiSistemaVisibileOk);
  // A QTextEdit receives mouse events through its viewport, so the filter goes on the viewport;
  // installed on RichEdit1 itself it would not see the double click in the text.
  RichEdit1->viewport()->installEventFilter(this);
  Label50->installEventFilter(this);
  connect(CheckBox27, &QCheckBox::clicked, this, &TFormSysAzi::CheckBox27Click);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TFormSysAzi::MostraInfoPagina);
  platform::LayoutFinestra(
      this, {PageControl1, RichEdit1,
             platform::LayoutRiga({Label50, CheckBox27, platform::Elastico{}, BitBtn4, BitBtn1,
                                   BitBtn2})});
  connect(BitBtn1, &QPushButton::clicked, this, &TFormSysAzi::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSysAzi::BitBtn2Click);
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita\\parametri_dati_utente.html")); });
  resize(900, 680);
}

// The choice goes into the global at once, without waiting for OK. MostraInfoPagina is called in
// both cases because it returns by itself when the box is now unchecked.
void TFormSysAzi::CheckBox27Click() {
  HelpDatiSistemaVisibileOk = CheckBox27->isChecked();
  RichEdit1->setVisible(HelpDatiSistemaVisibileOk);
  MostraInfoPagina();
}

// Loads the help text of the current page, and nothing while the help is switched off. Pages are
// matched by widget and not by tab index, since the index depends on the mode: tab 0 is the
// heading lines page (601) in the full window but the sender page (611) when only that one is
// shown.
void TFormSysAzi::MostraInfoPagina() {
  if (!CheckBox27->isChecked()) return;
  // The info texts of the pages: heading lines, sender data, parameters, logo, companies.
  const std::pair<QWidget*, int> pagine[] = {{TabSheet1_DtUt, 601}, {TabSheet3_FtPA, 611},
                                             {TabSheet4_Parm, 613}, {TabSheet5_Logo, 614},
                                             {TabSheet7_Aziende, 615}};
  for (const auto& [pagina, info] : pagine)
    if (pagina == PageControl1->currentWidget())
      CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormDatSys"), info);
}

// Handles a double click on the help label or in the help text, and returns true so that the text
// box does not also treat it as a word selection. Other events go on to QDialog unchanged.
bool TFormSysAzi::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick &&
      (oggetto == Label50 || oggetto == RichEdit1->viewport())) {
    ApriManualeCorrente();
    MostraInfoPagina();
    return true;
  }
  return QDialog::eventFilter(oggetto, evento);
}

// Builds the sender page from the CampiMittente table: first the six groups, then the text boxes,
// then the special widgets and last the connections. The connections find their boxes by name
// through Campo, so they can only be made once the boxes exist.
QWidget* TFormSysAzi::CreaPaginaMittente() {
  auto* pagina = CreaControllo<QWidget>(this, "TabSheet3_FtPA");
  auto* area = new QScrollArea(pagina);
  area->setWidgetResizable(true);
  auto* interno = CreaControllo<QWidget>(area, "Panel_FtPA");
  area->setWidget(interno);

  const char* titoli[6] = {" Dati Soggetto che effettua la Trasmissione ",
                           " Cedente / Prestatore / Mittente ",
                           "Dati aggiuntivi",
                           "Stabile Organizzazione",
                           "Iscrizione REA",
                           " Dati rappresentante fiscale in Italia "};
  const char* nomiGruppi[6] = {"GroupBox_Trasm", "GroupBox_Ced", "Panel_Agg",
                               "Panel_NonRes", "Panel_Rea", "GroupBox_Rappr"};
  QGroupBox* gruppi[6];
  QFormLayout* moduli[6];
  for (int g = 0; g < 6; ++g) {
    gruppi[g] = CreaControllo<QGroupBox>(interno, nomiGruppi[g], QString::fromUtf8(titoli[g]));
    moduli[g] = new QFormLayout(gruppi[g]);
  }
  // Besides creating the box, each turn records it with its record member in campiMittente. Riempi
  // and Leggi loop over that list, so a field added to the table is filled and read without
  // further code.
  for (const DefCampo& c : CampiMittente) {
    auto* e = CreaControllo<QLineEdit>(gruppi[c.gruppo], c.nome);
    moduli[c.gruppo]->addRow(QString::fromUtf8(c.etichetta), e);
    campiMittente.push_back({e, c.campo});
  }
  CheckBox_Fis2 = CreaControllo<QCheckBox>(gruppi[1], "CheckBox_Fis2", QStringLiteral("Persona Fisica"));
  // Row 3 is just below country, VAT number and tax code and just above "Denominazione", the first
  // of the rows that this box shows or hides.
  moduli[1]->insertRow(3, CheckBox_Fis2);
  Cb_RegFis2 = CreaControllo<QComboBox>(gruppi[1], "Cb_RegFis2");
  // The index in this list is what is stored as RegimeFiscale. Riempi limits it to 0 to 18 and
  // Button2Click selects 18, so both depend on the order and length of what VociRegimeFiscale
  // returns.
  for (const QString& v : VociRegimeFiscale()) Cb_RegFis2->addItem(v);
  Cb_RegFis2->setMinimumContentsLength(40);
  moduli[1]->addRow(QStringLiteral("Regime Fiscale"), Cb_RegFis2);
  auto* ripRiga = CreaControllo<QPushButton>(gruppi[1], "Button_RipRig1", QStringLiteral("1° riga"));
  ripRiga->setToolTip(
      QStringLiteral("Assegna al campo denominazione la prima riga dei dati dell’utente"));
  auto* forfettario =
      CreaControllo<QPushButton>(gruppi[1], "Button2", QStringLiteral("Regime Forfettario"));
  moduli[1]->addRow(Contenitore(platform::LayoutRiga({ripRiga, forfettario, platform::Elastico{}})));
  Cb_SocRea2 = CreaControllo<QComboBox>(gruppi[4], "Cb_SocRea2");
  // The index is the stored value: 0 sole shareholder, 1 several shareholders, 2 blank. The
  // letters at the start of the texts are only shown, never parsed.
  Cb_SocRea2->addItems({QStringLiteral("SU   Socio Unico"), QStringLiteral("SM   Più Soci"),
                        QStringLiteral("       Vuoto")});
  moduli[4]->addRow(QStringLiteral("Socio unico"), Cb_SocRea2);
  Cb_LiqRea2 = CreaControllo<QComboBox>(gruppi[4], "Cb_LiqRea2");
  // Here too the index is the stored value, 0 for in liquidation and 1 for not in liquidation.
  // BitBtn1Click tests for 0 to ask for a confirmation, so the two entries cannot be swapped.
  Cb_LiqRea2->addItems(
      {QStringLiteral("LS   In Liquidazione"), QStringLiteral("LN   Non in Liquidazione")});
  moduli[4]->addRow(QStringLiteral("Stato liquidazione"), Cb_LiqRea2);
  CheckBox_Fis3 = CreaControllo<QCheckBox>(gruppi[5], "CheckBox_Fis3", QStringLiteral("Persona Fisica"));
  moduli[5]->insertRow(3, CheckBox_Fis3);

  CheckBox_VisDatAna =
      CreaControllo<QCheckBox>(interno, "CheckBox_VisDatAna", QStringLiteral("Visualizza Dati Anagrafica"));
  CheckBox_VisDatAgg =
      CreaControllo<QCheckBox>(interno, "CheckBox_VisDatAgg", QStringLiteral("Visualizza Dati aggiuntivi"));
  CheckBox_NonRes_121 = CreaControllo<QCheckBox>(
      interno, "CheckBox_NonRes_121",
      QStringLiteral("Il Cedente/Prestatore/Mittente è non residente (Stabile Organizzazione)"));
  CheckBox_IscrRea_124 = CreaControllo<QCheckBox>(
      interno, "CheckBox_IscrRea_124",
      QStringLiteral("La Società è iscritta nel registro delle imprese (REA)"));
  CheckBox_RapprIt_13 = CreaControllo<QCheckBox>(
      interno, "CheckBox_RapprIt_13",
      QStringLiteral("Il Cedente/Prestatore/Mittente si avvale di un rappresentante fiscale in "
                     "Italia"));
  // Asked until the person confirms having read it, and not when the invoices are uploaded
  // to the exchange system's portal.
  CheckBox_Cons = CreaControllo<QCheckBox>(
      interno, "CheckBox_Cons",
      QStringLiteral("Confermo di aver letto l’informativa sulla \"Conservazione Sostitutiva\""));
  CheckBox_Cons->setChecked(ConservazioneLettaOk);
  // The box is hidden but still set from the global when the notice was already confirmed.
  // ApriDatiAzienda reads its state after closing, and so finds the stored value unchanged.
  CheckBox_Cons->setVisible(!ConservazioneLettaOk && !InvioSdiPortaleOk);
  auto* copia = CreaControllo<QPushButton>(interno, "Button_CopyFE", QStringLiteral("Copia Dati"));
  auto* incolla = CreaControllo<QPushButton>(interno, "Button_IncFE", QStringLiteral("Incolla Dati"));
  incolla->setVisible(platform::EsisteFile(PercorsoTrasferimento(FileTrasferimentoMittente)));
  platform::LayoutFinestra(
      interno, {gruppi[0], CheckBox_VisDatAna, gruppi[1], CheckBox_VisDatAgg, gruppi[2],
                CheckBox_NonRes_121, gruppi[3], CheckBox_IscrRea_124, gruppi[4],
                CheckBox_RapprIt_13, gruppi[5],
                platform::LayoutRiga({copia, incolla, platform::Elastico{}}), CheckBox_Cons});
  platform::LayoutFinestra(pagina, {area});

  // The signal toggled also fires when Riempi sets a box from code, so the layout follows both a
  // click and loaded data.
  for (QCheckBox* c : {CheckBox_Fis2, CheckBox_Fis3, CheckBox_VisDatAna, CheckBox_VisDatAgg,
                       CheckBox_NonRes_121, CheckBox_IscrRea_124, CheckBox_RapprIt_13})
    connect(c, &QCheckBox::toggled, this, &TFormSysAzi::DisponiPagina);
  connect(ripRiga, &QPushButton::clicked, this, &TFormSysAzi::Button_RipRig1Click);
  connect(forfettario, &QPushButton::clicked, this, &TFormSysAzi::Button2Click);
  connect(copia, &QPushButton::clicked, this, &TFormSysAzi::Button_CopyFEClick);
  connect(incolla, &QPushButton::clicked, this, &TFormSysAzi::Button_IncFEClick);
  for (const char* n : {"Ed_IT1", "Ed_IT2", "Ed_IT3", "Ed_Naz2", "Ed_NazNr2"}) {
    QLineEdit* e = Campo(n);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { NazioneExit(e); });
  }
  // Each fiscal code is paired with the country box of its own subject, because the country
  // decides whether the code is checked. Transmitter and supplier codes lose their spaces first,
  // while those of the fiscal representative are checked as typed.
  const struct {
    const char* codice;
    const char* paese;
    bool togliSpazi;
  } fiscali[] = {{"Ed_Piva1", "Ed_IT1", true},
                 {"Ed_Piva2", "Ed_IT2", true},
                 {"Ed_CodFisc2", "Ed_IT2", true},
                 {"Ed_Piva3", "Ed_IT3", false},
                 {"Ed_CodFisc3", "Ed_IT3", false}};
  for (const auto& f : fiscali) {
    QLineEdit* e = Campo(f.codice);
    QLineEdit* p = Campo(f.paese);
    // Copied out of the local table so that the lambda holds its own value; the table no longer
    // exists when the signal arrives.
    const bool togli = f.togliSpazi;
    connect(e, &QLineEdit::editingFinished, this,
            [this, e, p, togli] { CampoFiscaleExit(e, p, togli); });
  }
  return pagina;
}

// Searches the whole window by object name and gives null when nothing matches. The callers use
// the result without a test, so the names they pass must be present in CampiMittente.
QLineEdit* TFormSysAzi::Campo(const char* nome) const {
  return findChild<QLineEdit*>(QLatin1String(nome));
}

// Shows or hides groups and fields according to the check boxes. Hiding does not empty a field:
// its text stays in the box and Leggi still returns it, so unticking and ticking a box again loses
// nothing.
void TFormSysAzi::DisponiPagina() {
  const auto mostra = [this](const char* nome, bool visibile) {
    if (QWidget* w = findChild<QWidget*>(QLatin1String(nome))) w->setVisible(visibile);
  };
  mostra("Panel_Agg", CheckBox_VisDatAgg->isChecked());
  mostra("Panel_NonRes", CheckBox_NonRes_121->isChecked());
  mostra("Panel_Rea", CheckBox_IscrRea_124->isChecked());
  mostra("GroupBox_Rappr", CheckBox_RapprIt_13->isChecked());
  // A natural person is entered with name and surname, a company with its business name, so one
  // set replaces the other. The "1° riga" button goes with the business name because that is the
  // field it fills.
  const bool fisica = CheckBox_Fis2->isChecked();
  for (const char* n : {"Ed_Nome2", "Ed_Cogn2"}) mostra(n, fisica);
  mostra("Ed_RagSoc2", !fisica);
  mostra("Button_RipRig1", !fisica);
  const bool fisica3 = CheckBox_Fis3->isChecked();
  for (const char* n : {"Ed_Nome3", "Ed_Cogn3"}) mostra(n, fisica3);
  mostra("Ed_RagSoc3", !fisica3);
  // The labels of a form row follow their field.
  for (QFormLayout* modulo : findChildren<QFormLayout*>())
    for (int r = 0; r < modulo->rowCount(); ++r) {
      QLayoutItem* campo = modulo->itemAt(r, QFormLayout::FieldRole);
      QLayoutItem* etichetta = modulo->itemAt(r, QFormLayout::LabelRole);
      // The test is isHidden and not isVisible: a field on a tab that is not in front, or in a
      // window not yet opened, is not visible even though nobody hid it, and its label would
      // vanish. Rows that a check box fills by itself have no label and are skipped.
      if (campo && etichetta && campo->widget() && etichetta->widget())
        etichetta->widget()->setVisible(!campo->widget()->isHidden());
    }
}

// Puts a whole set of values into the widgets; Leggi is its mirror. A new setting that is not a
// text field of the table needs a line in both, or it is shown but not stored, or the reverse.
void TFormSysAzi::Riempi(const DatiFinestraAzienda& d) {
  for (int i = 0; i < 8; ++i) EditRiga[i]->setText(d.righe[i]);
  const RecDatiMittenteFE& m = d.mittente;
  for (const CampoTesto& c : campiMittente) c.edit->setText(m.*c.campo);
  // A stored number outside the list is moved to its nearest end, so that an entry is selected: 25
  // becomes 18 here. The two boxes below are limited in the same way to 0 to 2 and 0 to 1.
  Cb_RegFis2->setCurrentIndex(qBound(0, m.RegimeFiscale, 18));
  Cb_SocRea2->setCurrentIndex(qBound(0, m.SocioUnico, 2));
  Cb_LiqRea2->setCurrentIndex(qBound(0, m.StatoLiquidazione, 1));
  CheckBox_IscrRea_124->setChecked(m.IscrizioneRea);
  CheckBox_NonRes_121->setChecked(m.StabileOrganizzazione);
  CheckBox_RapprIt_13->setChecked(m.RappresentanteFiscale);
  CheckBox_Fis2->setChecked(m.PersonaFisica);
  CheckBox_Fis3->setChecked(m.PersonaFisicaRappr);
  CheckBox_VisDatAna->setChecked(m.VisualizzaAnagrafica);
  CheckBox_VisDatAgg->setChecked(m.VisualizzaAggiuntivi);
  (d.prezziIvaCompresa ? RadioButton_c1 : RadioButton_c1N)->setChecked(true);
  (d.costiIvaCompresa ? RadioButton_c2 : RadioButton_c2N)->setChecked(true);
  CheckBox3->setChecked(d.archiviPersonalizzabili);
  RadioGroup_MinMax->ImpostaItemIndex(d.tipoSalvataggio);
  Edit_IvaDef->setText(d.ivaPredefinita);
  // Needed although the check boxes are connected to this method: setChecked emits toggled only
  // when the state changes, so data that match the boxes' initial state would leave the page laid
  // out wrongly.
  DisponiPagina();
}

// Reads the widgets as they stand, without checking anything, so it can also serve the copy and
// paste buttons in the middle of editing. The record starts from its defaults, and a member that
// no line here fills would reach ApplicaDatiAzienda with its default and not with the stored
// value.
DatiFinestraAzienda TFormSysAzi::Leggi() const {
  DatiFinestraAzienda d;
  for (int i = 0; i < 8; ++i) d.righe[i] = EditRiga[i]->text();
  RecDatiMittenteFE& m = d.mittente;
  for (const CampoTesto& c : campiMittente) m.*c.campo = c.edit->text();
  m.RegimeFiscale = Cb_RegFis2->currentIndex();
  m.SocioUnico = Cb_SocRea2->currentIndex();
  m.StatoLiquidazione = Cb_LiqRea2->currentIndex();
  m.IscrizioneRea = CheckBox_IscrRea_124->isChecked();
  m.StabileOrganizzazione = CheckBox_NonRes_121->isChecked();
  m.RappresentanteFiscale = CheckBox_RapprIt_13->isChecked();
  m.PersonaFisica = CheckBox_Fis2->isChecked();
  m.PersonaFisicaRappr = CheckBox_Fis3->isChecked();
  m.VisualizzaAnagrafica = CheckBox_VisDatAna->isChecked();
  m.VisualizzaAggiuntivi = CheckBox_VisDatAgg->isChecked();
  d.prezziIvaCompresa = RadioButton_c1->isChecked();
  d.costiIvaCompresa = RadioButton_c2->isChecked();
  d.archiviPersonalizzabili = CheckBox3->isChecked();
  // A negative index, meaning that no entry is chosen, is read as 0, which changes none of the
  // backup settings.
  d.tipoSalvataggio = qMax(0, RadioGroup_MinMax->ItemIndex());
  d.ivaPredefinita = Edit_IvaDef->text();
  return d;
}

// Replaces what was typed with the text returned by ControllaCodiceNazione. Calling setText does
// not emit editingFinished, so the handler does not start itself again.
void TFormSysAzi::NazioneExit(QLineEdit* edit) {
  edit->setText(ControllaCodiceNazione(edit->text()));
}

// Only warns: the wrong code stays in the box and the person can go on. Storing is stopped later,
// when BitBtn1Click runs ErroriDatiMittente over the whole record. With country "IT" a code of 16
// characters is checked as a personal tax code, one of 11 as a VAT number.
void TFormSysAzi::CampoFiscaleExit(QLineEdit* edit, QLineEdit* paese, bool togliSpazi) {
  if (togliSpazi) edit->setText(TogliSpazi(edit->text()));
  if (DatiFiscaliErrati(paese->text(), edit->text()))
    MostraErrore(QStringLiteral("Dati Fiscali errati"));
}

// Takes the first heading line from its box and not from the global, so a line just typed and not
// yet saved is used too.
void TFormSysAzi::Button_RipRig1Click() {
  Campo("Ed_RagSoc2")->setText(EditRiga[0]->text());
}

// Sets two values on two different pages, the regime on the sender page and the default VAT text
// among the program parameters. Both are only in the widgets until OK is pressed.
void TFormSysAzi::Button2Click() {
  Cb_RegFis2->setCurrentIndex(18);
  Edit_IvaDef->setText(QStringLiteral("-107"));
}

// Writes what the boxes contain now, saved or not. Leggi gathers the whole window, but only the
// eight heading lines go into the file.
void TFormSysAzi::Button_CopyUtClick() {
  platform::SalvaRigheTesto(PercorsoTrasferimento(FileTrasferimentoRighe),
                            {TestoRigheIntestazione(Leggi().righe)});
  if (auto* b = findChild<QPushButton*>(QStringLiteral("Button_IncUt"))) b->show();
}

// Without a readable transfer file the boxes keep their contents. Otherwise all eight are
// replaced, and the new lines become permanent only with OK.
void TFormSysAzi::Button_IncUtClick() {
  bool letta = false;
  const QString testo = PrimaRigaFile(PercorsoTrasferimento(FileTrasferimentoRighe), letta);
  if (!letta) return;
  const auto righe = LeggiTestoRigheIntestazione(testo);
  for (int i = 0; i < 8; ++i) EditRiga[i]->setText(righe[i]);
}

void TFormSysAzi::Button_CopyFEClick() {
  platform::SalvaRigheTesto(PercorsoTrasferimento(FileTrasferimentoMittente),
                            {TestoDatiMittenteFE(Leggi().mittente)});
  if (auto* b = findChild<QPushButton*>(QStringLiteral("Button_IncFE"))) b->show();
}

// Starts from the current state of the whole window and replaces only the sender record before
// filling it again. Passing Riempi a structure with nothing but the pasted record would reset
// unsaved edits on the other pages.
void TFormSysAzi::Button_IncFEClick() {
  bool letta = false;
  const QString testo = PrimaRigaFile(PercorsoTrasferimento(FileTrasferimentoMittente), letta);
  if (!letta) return;
  DatiFinestraAzienda d = Leggi();
  d.mittente = LeggiTestoDatiMittenteFE(testo);
  Riempi(d);
}

// The preview is a reduced copy, and logo[n] keeps its full size for saving. The proportions are
// kept within the 300x180 frame: a picture of 1000x600 fills it exactly, one of 600x600 becomes
// 180x180.
void TFormSysAzi::MostraLogo(int n) {
  if (logo[n].isNull()) {
    Immagine[n]->clear();
    return;
  }
  Immagine[n]->setPixmap(QPixmap::fromImage(
      logo[n].scaled(Immagine[n]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Reads a picture chosen by the person and keeps it in memory; the file in the archives folder is
// written only by OK. The previous logo is replaced after the new one has been read without error,
// so a refused file changes nothing.
void TFormSysAzi::LeggiLogo(int n) {
  QString cartella = CartellaScambio();
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Selezionare il proprio logo da inserire"), cartella,
      QStringLiteral("File Immagine (*.jpg *.jpeg *.bmp *.png);;File jpeg (*.jpg *.jpeg);;"
                     "File PNG (*.png);;File BitMap (*.bmp)"));
  if (scelto.isEmpty()) return;
  QString percorso = scelto;
  // A name typed without an extension is taken as a bitmap: "marchio" becomes "marchio.bmp". If
  // that file does not exist the method ends without a message.
  if (QFileInfo(percorso).suffix().isEmpty()) percorso += QStringLiteral(".bmp");
  if (!QFileInfo::exists(percorso)) return;
  QImage immagine;
  const QString errore = LeggiImmagineLogo(percorso, immagine);
  if (!errore.isEmpty()) {
    MostraErrore(errore);
    return;
  }
  logo[n] = immagine;
  logoCambiato[n] = true;
  MostraLogo(n);
}

// The clipboard picture does not pass through LeggiImmagineLogo, so the limit on the sides is
// repeated here: 8000 pixels are accepted, 8001 refused. The limit in bytes concerns files and has
// no counterpart here.
void TFormSysAzi::IncollaLogo(int n) {
  const QImage immagine = QGuiApplication::clipboard()->image();
  if (immagine.isNull()) {
    MostraErrore(QStringLiteral("L’immagine contenuta negli appunti non è compatibile"));
    return;
  }
  if (immagine.width() > MaxLatoLogo || immagine.height() > MaxLatoLogo) {
    MostraErrore(QStringLiteral("L'immagine del logo è troppo grande (%1 x %2 punti, al massimo %3)")
                     .arg(immagine.width())
                     .arg(immagine.height())
                     .arg(MaxLatoLogo));
    return;
  }
  logo[n] = immagine;
  logoCambiato[n] = true;
  MostraLogo(n);
}

// Removing a logo means replacing it with a plain white picture of the frame's size, marked as
// changed so that OK writes it over the old one. The image is therefore not null, and the preview
// is emptied directly instead of going through MostraLogo.
void TFormSysAzi::NessunLogo(int n) {
  QImage vuota(Immagine[n]->size(), QImage::Format_RGB32);
  vuota.fill(Qt::white);
  logo[n] = vuota;
  logoCambiato[n] = true;
  Immagine[n]->clear();
}

// Rebuilds the rows from aziende and must be called after each change to it. The current row is
// read before the rebuild and selected again afterwards if it still exists. The table owns the
// items and deletes the ones that setItem replaces.
void TFormSysAzi::MostraGrigliaAziende() {
  const int corrente = StringGrid1->currentRow();
  StringGrid1->setRowCount(int(aziende.size()));
  for (int r = 0; r < int(aziende.size()); ++r) {
    const VoceAzienda& v = aziende[r];
    const QString celle[4] = {QString::number(r + 1), v.nome,
                              v.attiva ? QString() : QStringLiteral("N"), v.cartella};
    for (int c = 0; c < 4; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem(celle[c]));
  }
  if (corrente >= 0 && corrente < StringGrid1->rowCount()) StringGrid1->setCurrentCell(corrente, 1);
}

// Fills the list when the full window opens. It needs the heading lines already loaded, because an
// empty list is replaced by one active company named after the first line, with the default folder
// of position 0.
void TFormSysAzi::CaricaGrigliaAziende() {
  CaricaParamAziende();
  CheckBox_ChiediAvvio->setChecked(ChiediAziendaAvvioOk);
  aziende = LeggiElencoAziende();
  if (aziende.empty()) aziende.push_back({RigheIntestazioneDitta[0], CartellaAziendaDefault(0), true});
  // Only named companies without a folder receive the default for their position. Nameless
  // entries, such as those left by CancellaAzienda, stay blank.
  for (std::size_t r = 0; r < aziende.size(); ++r)
    if (!TestoVuoto(aziende[r].nome) && TestoVuoto(aziende[r].cartella))
      aziende[r].cartella = CartellaAziendaDefault(int(r));
  MostraGrigliaAziende();
  StringGrid1->setCurrentCell(0, 1);
}

// Writes the list first; if that fails it returns before touching the setting that asks for the
// company at startup. A false result makes BitBtn1Click report the companies file and keep the
// window open.
bool TFormSysAzi::SalvaGrigliaAziende() {
  ControllaAziendeDuplicate(aziende);
  if (!ScriviElencoAziende(aziende)) return false;
  if (CheckBox_ChiediAvvio->isChecked() != ChiediAziendaAvvioOk) {
    ChiediAziendaAvvioOk = CheckBox_ChiediAvvio->isChecked();
    if (!SalvaParamAziende()) return false;
  }
  return true;
}

// DatiAzienda leaves its answers in the three globals ending in Scelta, which must be read before
// it is called again. A cancelled dialog or a blank name adds nothing.
void TFormSysAzi::NuovaAzienda() {
  if (!DatiAzienda(QString(), QString(), true) || TestoVuoto(NomeAziendaScelta)) return;
  // The size before the insertion is the position of the new company: with three in the list it is
  // 3, shown as number 4. The default folder and the final selection both use it.
  const int r = int(aziende.size());
  aziende.push_back({NomeAziendaScelta, CartellaAziendaScelta, AziendaAttivaScelta});
  if (TestoVuoto(CartellaAziendaScelta) && CreaCartellaAzienda(r).isEmpty())
    aziende.back().cartella = CartellaAziendaDefault(r);
  ControllaAziendeDuplicate(aziende);
  MostraGrigliaAziende();
  StringGrid1->setCurrentCell(r, 1);
}

// The reference v stays valid through the dialog because nothing here adds to or removes from the
// vector. A cancelled dialog leaves the entry as it was.
void TFormSysAzi::ModificaAzienda() {
  const int r = StringGrid1->currentRow();
  if (r < 0 || r >= int(aziende.size())) return;
  VoceAzienda& v = aziende[r];
  if (!DatiAzienda(v.nome, v.cartella, v.attiva)) return;
  v = {NomeAziendaScelta, CartellaAziendaScelta, AziendaAttivaScelta};
  ControllaAziendeDuplicate(aziende);
  MostraGrigliaAziende();
}

void TFormSysAzi::CancellaAzienda() {
  const int r = StringGrid1->currentRow();
  if (r < 0 || r >= int(aziende.size())) return;
  if (!Conferma(QStringLiteral("Confermi la cancellazione dell’Azienda \"") + aziende[r].nome +
                QLatin1Char('"')))
    return;
  // The entry is blanked and not erased, so the companies after it keep their positions, from
  // which the default folders are derived. Deleting the second of three leaves the third at index
  // 2 and an empty row between them.
  aziende[r] = VoceAzienda{};
  MostraGrigliaAziende();
}

void TFormSysAzi::CheckBox2cClick() {
  const int r = StringGrid1->currentRow();
  if (r < 0 || r >= int(aziende.size())) return;
  aziende[r].attiva = CheckBox2c->isChecked();
  MostraGrigliaAziende();
}

// Checks, applies and saves, in that order. Nothing global changes before the sender data have
// passed the checks, and the window closes only when each save has succeeded.
void TFormSysAzi::BitBtn1Click() {
  DatiFinestraAzienda d = Leggi();
  const QStringList errori = ErroriDatiMittente(d.mittente);
  if (!errori.isEmpty()) {
    // Nothing is stored while a code is wrong: the window stays open on the page.
    PageControl1->setCurrentWidget(TabSheet3_FtPA);
    MostraErrore(errori.join(QLatin1Char('\n')));
    return;
  }
  // Being in liquidation is asked again because it is the first entry of its list. On refusal both
  // the local copy and the box are set to 1: the copy is what gets saved now, the box is what
  // Leggi would read at a second attempt.
  if (d.mittente.StatoLiquidazione == 0 &&
      !Conferma(QStringLiteral("Confermi lo stato di liquidazione dell’Azienda?"))) {
    d.mittente.StatoLiquidazione = 1;
    Cb_LiqRea2->setCurrentIndex(1);
  }
  // The save functions below take no arguments and work from the globals, so the new values have
  // to be there first.
  ApplicaDatiAzienda(d);
  const QString nomi[2] = {NomeLogoIntestazione, NomeLogoFiligrana};
  QStringList falliti;
  if (!SaveDatiAzienda()) falliti << PercorsoDatiAzienda();
  if (!SaveDatiSistema()) falliti << QStringLiteral("impostazioni di sistema");
  if (!SaveUltima()) falliti << QStringLiteral("ultimi valori");
  // When only the sender page is shown the companies page is not a tab and its list was never
  // loaded. Saving it then would replace the stored companies with an empty list.
  if (PageControl1->indexOf(TabSheet7_Aziende) >= 0 && !SalvaGrigliaAziende())
    falliti << PercorsoFileSys(FileAziende);
  for (int n = 0; n < 2; ++n) {
    // Only logos changed in this window are written. The flag is cleared after a successful save,
    // so if something else failed, pressing OK again does not rewrite a logo already stored.
    if (!logoCambiato[n]) continue;
    const QString errore = SalvaLogo(nomi[n], logo[n]);
    if (!errore.isEmpty()) falliti << errore;
    else logoCambiato[n] = false;
  }
  if (!falliti.isEmpty()) {
    // The window stays open so that nothing typed is lost; the person can try again.
    MostraErrore(QStringLiteral("Dati non salvati:\n") + falliti.join(QLatin1Char('\n')));
    return;
  }
  confermato = true;
  accept();
}

void TFormSysAzi::BitBtn2Click() {
  reject();
}

// Opens the window and returns true only if the person confirmed and everything was saved. It
// returns false without opening when access is denied, or when the initial configuration is
// started in network mode from a workstation other than number 1.
bool ApriDatiAzienda(bool configurazioneIniziale, bool soloAttivita, bool soloMittente) {
  if (!ControllaAccesso(17, true, true)) return false;
  if (configurazioneIniziale && ModoRete && NumPostazione != 1) return false;
  if (soloAttivita) return false;
  // The settings are read again before showing them, so the window starts from what is stored and
  // not from what this session still has in memory.
  LoadDatiSistema();
  LoadDatiAzienda();
  SaveUltima();
  TFormSysAzi finestra(soloMittente);
  finestra.Riempi(DatiAziendaCorrenti());
  // Done after Riempi and only for the full window; the sender-only mode has no companies page to
  // show.
  if (!soloMittente) finestra.CaricaGrigliaAziende();
  for (int n = 0; n < 2; ++n) {
    const QString file = PercorsoArchivi((n ? NomeLogoFiligrana : NomeLogoIntestazione) +
                                         QStringLiteral(".bmp"));
    QImage immagine;
    // A logo that is missing or cannot be read leaves the frame empty without a message. The
    // picture is assigned without setting logoCambiato, so a logo that was merely shown is not
    // written again by OK.
    if (QFileInfo::exists(file) && LeggiImmagineLogo(file, immagine).isEmpty()) {
      finestra.logo[n] = immagine;
      finestra.Immagine[n]->setPixmap(QPixmap::fromImage(immagine.scaled(
          finestra.Immagine[n]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
  }
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // The conservation notice counts as read by whichever button closed the window.
  const bool conservazioneLetta = finestra.CheckBox_Cons->isChecked();
  // Saves the confirmation of the notice only if it changed. It is a lambda because the two ways
  // out need it at different moments: after cancelling it must follow RicaricaUltima, since a
  // reload coming later could put the old value back.
  auto registraConservazione = [conservazioneLetta] {
    if (ConservazioneLettaOk == conservazioneLetta) return;
    ConservazioneLettaOk = conservazioneLetta;
    SaveUltima();
  };
  if (finestra.confermato) {
    // When the initial configuration ends with sales prices that include VAT, truncation of
    // decimals is switched off and the system settings are saved a second time, because OK had
    // already written them with the earlier value.
    if (configurazioneIniziale && PrezziIvaCompresaOk) {
      TroncaDecimaliOk = false;
      SaveDatiSistema();
    }
    registraConservazione();
    return true;
  }
  // Cancelling can follow an OK whose saving failed, and by then ApplicaDatiAzienda had already
  // changed the globals. Reading everything back brings memory into line with what is actually
  // stored.
  RicaricaUltima();
  LoadDatiSistema();
  LoadDatiAzienda();
  registraConservazione();
  return false;
}

}  // namespace qo
