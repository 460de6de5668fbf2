/*
 * Edits one contract, found by number and year, in a modal window of pages. The controls are the
 * working copy: MostraDati spreads a record over them, LeggiDati builds a new record from them,
 * and loading, saving, copying and pasting go through that pair. The state (Chiuso, Visualizza,
 * Modifica) decides through AggiornaControlli what is shown and enabled, and Modifica is entered
 * with the lock on the contract's path. Captions of the labels are data too: "[...]" hides the
 * field beside it, so a caption change is followed by ApplicaEtichette. ApriContratto runs the
 * whole sequence from opening to unlocking.
 */
#include "office/contracts/contract_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/contracts/contract_amounts.h"
#include "office/contracts/contract_printing.h"
#include "office/contracts/contract_window_amounts.h"
#include "office/office_windows.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

// The leading blanks belong to the texts: the combo box is filled from these constants and its
// current text is compared with them.
const QString AttivitaDefault = QStringLiteral("  < Default >");
const QString AttivitaViaggi = QStringLiteral("  Agenzia Viaggi");
const QString AttivitaCommercio = QStringLiteral("  Commercio");

// Pages in the fixed order of "Avanti" and "Indietro".
enum PaginaContratto {
  PgRiferimenti = 0,
  PgCliente1,
  PgCliente2,
  PgCliente3,
  PgCliente4,
  PgProposta,
  PgImporti,
  PgPagamenti,
  PgStampa,
};

QDateEdit* ContrCreaData(QWidget* genitore, const char* nome) {
  auto* d = platform::CreaCampoData(genitore, nome);
  // 30/12/1899 is serial day 0, the value an empty date line is read as, so such a date can be
  // shown as it is.
  d->setMinimumDate(QDate(1899, 12, 30));
  return d;
}

// The date shown, with the time of day the file gave it while it is the same day.
double ContrDataDaControllo(const QDateEdit* d, double letta) {
  // The picker knows days alone. If 45292.5 was read and the day is unchanged, 45292.5 is returned
  // and the save keeps the time; if the user moves to the next day, the result is 45293.
  const double giorno = QDateInDateTime(d->date());
  return std::floor(letta) == giorno ? letta : giorno;
}

void ContrMostraData(QDateEdit* d, double valore) {
  const QDate data = DateTimeInQDate(valore);
  // A value that gives no valid date falls back to the picker's minimum, day 0.
  d->setDate(data.isValid() ? data : QDate(1899, 12, 30));
}

bool ContrFileIlleggibile(const QString& percorso) {
  // Reads the file into a record that is thrown away. The answer describes the file at this
  // moment, not when the window loaded it.
  DatiContratto scarto;
  bool errore = false;
  return LeggiFileContratto(percorso, scarto, false, errore) == EsitoLetturaContratto::Illeggibile;
}

QString ContrCampoCliente(const RecArchivio* a, const ELEM* e, int numero) {
  return TestoCampoElementoNum(a, e, numero);
}

}  // namespace

// The order matters: the pages create the controls, then the label array is filled, then the
// events are connected, and the parameters come last because they write into labels and edits.
// CreaPaginaPagamenti also needs CreaPaginaImporti before it, since it borrows a tooltip from it.
TFormProposte::TFormProposte(QWidget* genitore)
    : FinestraModale(genitore, "FormProposte", QStringLiteral("Contratto di Viaggio")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  CreaPaginaRiferimenti();
  CreaPagineClienti();
  CreaPaginaProposta();
  CreaPaginaImporti();
  CreaPaginaPagamenti();
  CreaPaginaStampa();
  CreaPannelloBasso();
  platform::LayoutFinestra(this, {PageControl1, Panel_Basso});
  ImpostaPannello(Panel_Basso);

  // The position in this array is the label's index in NomiEtichetteContratto,
  // EtichettaPredefinita, the saved lists, the contract file and the field table of
  // ApplicaEtichette. A label inserted here must be inserted at the same place in each of them.
  Etichette = {Label1_Titolo,
               Label4_Operatore,
               Label5_TourOperator,
               Label6_ContattoTO,
               Label7_Tel,
               Label8_cell,
               Label9_PraticaN,
               Label3_DataRif,
               Label10_DataConferma,
               Label45_Propone,
               Label44_DenominazioneProdotto,
               Label46_Catalogo,
               Label47_pag,
               Label48_Itinerario,
               Label49_DurataGiorni,
               Label50_notti,
               Label56_RichiesteParticolari,
               Label1c_Passaporto,
               Label2c_CartaIdentita,
               Label3c_Visto,
               Label4c_Vaccinazione,
               Label51_Dal,
               Label52_Al,
               Label_DocNecessari};
  // Labels have no click signal of their own, so eventFilter watches them for renaming and for
  // ticking the document boxes.
  for (QLabel* l : Etichette) l->installEventFilter(this);

  CollegaEventi();
  CaricaParametri();
  MantieniGeometria();
  resize(1000, 700);
}

TFormProposte::~TFormProposte() {
  // A last release for exits that did not unlock; it does nothing when no lock is held.
  SbloccaContratto();
}

// --- Building the pages.

void TFormProposte::CreaPaginaRiferimenti() {
  TabSheet_Rif = CreaControllo<QWidget>(PageControl1, "TabSheet_Rif");
  PageControl1->addTab(TabSheet_Rif, QStringLiteral("Riferimenti"));
  QWidget* p = TabSheet_Rif;
  auto* labelNum = CreaControllo<QLabel>(p, "Label_Num", QStringLiteral("Protocollo N."));
  // The upper limit is the largest number that fits the seven digits of the file name.
  SpinEdit1_Num = platform::CreaCasellaNumero(p, "SpinEdit1_Num", 0, 9999999);
  auto* labelAnno = CreaControllo<QLabel>(p, "Label_Anno", QStringLiteral("Anno"));
  NumberBox_Anno = platform::CreaCasellaNumero(p, "NumberBox_Anno", 0, 9999);
  BitBtn18_Apri = CreaControllo<QPushButton>(p, "BitBtn18_Apri", QStringLiteral("Apri Contratto"));
  SpeedButton1 = CreaControllo<QPushButton>(p, "SpeedButton1", QStringLiteral("#"));
  SpeedButton1->setToolTip(QStringLiteral("Aggiorna numero progressivo"));
  Label_Rete = CreaControllo<QLabel>(p, "Label_Rete");

  GroupBox_Rif = CreaControllo<QGroupBox>(p, "GroupBox_Rif");
  QWidget* g = GroupBox_Rif;
  // The labels of this group are created without text; CaricaParametri fills them from the saved
  // captions.
  Label1_Titolo = CreaControllo<QLabel>(g, "Label1_Titolo");
  QFont titolo = Label1_Titolo->font();
  titolo.setBold(true);
  titolo.setPointSizeF(titolo.pointSizeF() * 1.2);
  Label1_Titolo->setFont(titolo);
  Label3_DataRif = CreaControllo<QLabel>(g, "Label3_DataRif");
  DateTimePicker1 = ContrCreaData(g, "DateTimePicker1");
  Label4_Operatore = CreaControllo<QLabel>(g, "Label4_Operatore");
  Edit2_Operatore = CreaControllo<QLineEdit>(g, "Edit2_Operatore");
  Label5_TourOperator = CreaControllo<QLabel>(g, "Label5_TourOperator");
  Edit3 = CreaControllo<QLineEdit>(g, "Edit3");
  Label6_ContattoTO = CreaControllo<QLabel>(g, "Label6_ContattoTO");
  Edit4 = CreaControllo<QLineEdit>(g, "Edit4");
  Label7_Tel = CreaControllo<QLabel>(g, "Label7_Tel");
  Edit5 = CreaControllo<QLineEdit>(g, "Edit5");
  Label8_cell = CreaControllo<QLabel>(g, "Label8_cell");
  Edit6 = CreaControllo<QLineEdit>(g, "Edit6");
  Label9_PraticaN = CreaControllo<QLabel>(g, "Label9_PraticaN");
  Edit7 = CreaControllo<QLineEdit>(g, "Edit7");
  Label10_DataConferma = CreaControllo<QLabel>(g, "Label10_DataConferma");
  DateTimePicker2 = ContrCreaData(g, "DateTimePicker2");
  auto* modulo = platform::LayoutModulo({{Label3_DataRif, DateTimePicker1},
                                         {Label4_Operatore, Edit2_Operatore},
                                         {Label5_TourOperator, Edit3},
                                         {Label6_ContattoTO, Edit4},
                                         {Label7_Tel, Edit5},
                                         {Label8_cell, Edit6},
                                         {Label9_PraticaN, Edit7},
                                         {Label10_DataConferma, DateTimePicker2}});
  platform::LayoutFinestra(GroupBox_Rif, {Label1_Titolo, modulo});

  // These buttons stand outside GroupBox_Rif because that group is disabled until Modifica, and
  // the button that leads there has to stay usable.
  Panel_Rif = CreaControllo<QWidget>(p, "Panel_Rif");
  BitBtn_Mod = CreaControllo<QPushButton>(Panel_Rif, "BitBtn_Mod", QStringLiteral("Modifica"));
  BitBtn19_Azz =
      CreaControllo<QPushButton>(Panel_Rif, "BitBtn19_Azz", QStringLiteral("Azzera Dati"));
  BitBtn_Copia = CreaControllo<QPushButton>(Panel_Rif, "BitBtn_Copia", QStringLiteral("Copia"));
  BitBtn_Incolla =
      CreaControllo<QPushButton>(Panel_Rif, "BitBtn_Incolla", QStringLiteral("Incolla"));
  auto* rigaPannello = platform::LayoutRiga(
      {BitBtn_Mod, BitBtn19_Azz, BitBtn_Copia, BitBtn_Incolla, platform::Elastico{}});
  rigaPannello->setContentsMargins(0, 0, 0, 0);
  Panel_Rif->setLayout(rigaPannello);

  auto* avanti = CreaControllo<QPushButton>(p, "BitBtn_Avanti_Rif", QStringLiteral("Avanti"));
  connect(avanti, &QPushButton::clicked, this, [this] { PaginaSuccessiva(true); });
  platform::LayoutFinestra(
      p, {platform::LayoutRiga({labelNum, SpinEdit1_Num, labelAnno, NumberBox_Anno, SpeedButton1,
                                BitBtn18_Apri, platform::Elastico{}, Label_Rete}),
          GroupBox_Rif, Panel_Rif, platform::Elastico{},
          platform::LayoutRiga({platform::Elastico{}, avanti})});
}

void TFormProposte::CreaPagineClienti() {
  // In the order of DatiCliente::Campo, because the same index f picks the caption here and the
  // stored text in MostraDati and LeggiDati.
  static const std::array<const char*, NumCampiCliente> etichette = {
      "Nome Referente",   "Indirizzo",        "Città",         "Tel. - Email", "Data di nascita",
      "Luogo di nascita", "Tipo doc/Nr/date", "Codice Fiscale"};
  // Names are built from 1-based counters: holder index 0 and field index 2 give "Edit_cl1_3".
  for (int n = 0; n < NumClientiContratto; ++n) {
    const QByteArray nomePagina = "TabSheet_Cl" + QByteArray::number(n + 1);
    QWidget* p = CreaControllo<QWidget>(PageControl1, nomePagina.constData());
    TabSheet_Cl[static_cast<std::size_t>(n)] = p;
    PageControl1->addTab(p, QStringLiteral("Cliente ") + QString::number(n + 1));
    const QByteArray nomeGruppo = "GroupBox_Cl" + QByteArray::number(n + 1);
    auto* g = CreaControllo<QGroupBox>(p, nomeGruppo.constData());
    GroupBox_Cl[static_cast<std::size_t>(n)] = g;
    auto* griglia = new QGridLayout;
    for (int f = 0; f < NumCampiCliente; ++f) {
      const QByteArray nomeEdit =
          "Edit_cl" + QByteArray::number(n + 1) + '_' + QByteArray::number(f + 1);
      const QByteArray nomeLabel =
          "Label_cl" + QByteArray::number(n + 1) + '_' + QByteArray::number(f + 1);
      QString testo = QString::fromUtf8(etichette[static_cast<std::size_t>(f)]);
      // For holders 2 to 4 the first field asks for surname and name, while holder 1 keeps the
      // contact's caption.
      if (f == 0 && n > 0) testo = QStringLiteral("Cognome e Nome");
      auto* l = CreaControllo<QLabel>(g, nomeLabel.constData(), testo);
      auto* e = CreaControllo<QLineEdit>(g, nomeEdit.constData());
      Edit_cl[static_cast<std::size_t>(n)][static_cast<std::size_t>(f)] = e;
      griglia->addWidget(l, f, 0);
      griglia->addWidget(e, f, 1);
    }
    // The e-mail and the internal customer code exist once in the record, for holder 1, so only
    // the first page gets them.
    if (n == 0) {
      auto* l = CreaControllo<QLabel>(g, "Label_Mail", QStringLiteral("Indirizzo E-mail"));
      Edit23_Mail = CreaControllo<QLineEdit>(g, "Edit23_Mail");
      griglia->addWidget(l, NumCampiCliente, 0);
      griglia->addWidget(Edit23_Mail, NumCampiCliente, 1);
      Label_CodInt = CreaControllo<QLabel>(g, "Label_CodInt");
      griglia->addWidget(Label_CodInt, 0, 2);
    }
    g->setLayout(griglia);
    const QByteArray nomeRicerca = "BitBtn_cl" + QByteArray::number(n + 1) + "_1";
    auto* ricerca = CreaControllo<QPushButton>(p, nomeRicerca.constData(),
                                               QStringLiteral("Ricerca / Inserisci"));
    BitBtn_cl[static_cast<std::size_t>(n)] = ricerca;
    // n is captured by value, so each button keeps the index of its own holder after the loop has
    // moved on.
    connect(ricerca, &QPushButton::clicked, this, [this, n] { RicercaClienteClick(n); });
    QHBoxLayout* pulsanti = platform::LayoutRiga({ricerca});
    if (n == 0) {
      BitBtn_RipDest =
          CreaControllo<QPushButton>(p, "BitBtn_RipDest", QStringLiteral("Riporta Destinatario"));
      pulsanti->addWidget(BitBtn_RipDest);
    }
    pulsanti->addStretch();
    const QByteArray nomeIndietro = "BitBtn_Indietro_Cl" + QByteArray::number(n + 1);
    const QByteArray nomeAvanti = "BitBtn_Avanti_Cl" + QByteArray::number(n + 1);
    auto* indietro =
        CreaControllo<QPushButton>(p, nomeIndietro.constData(), QStringLiteral("Indietro"));
    auto* avanti = CreaControllo<QPushButton>(p, nomeAvanti.constData(), QStringLiteral("Avanti"));
    connect(indietro, &QPushButton::clicked, this, [this] { PaginaSuccessiva(false); });
    connect(avanti, &QPushButton::clicked, this, [this] { PaginaSuccessiva(true); });
    pulsanti->addWidget(indietro);
    pulsanti->addWidget(avanti);
    platform::LayoutFinestra(p, {g, platform::Elastico{}, pulsanti});
  }
}

void TFormProposte::CreaPaginaProposta() {
  TabSheet_Prop = CreaControllo<QWidget>(PageControl1, "TabSheet_Prop");
  PageControl1->addTab(TabSheet_Prop, QStringLiteral("Proposta"));
  QWidget* p = TabSheet_Prop;
  GroupBox_Prop = CreaControllo<QGroupBox>(p, "GroupBox_Prop");
  QWidget* g = GroupBox_Prop;
  Label45_Propone = CreaControllo<QLabel>(g, "Label45_Propone");
  Edit9_Propone = CreaControllo<QLineEdit>(g, "Edit9_Propone");
  Label44_DenominazioneProdotto = CreaControllo<QLabel>(g, "Label44_DenominazioneProdotto");
  Edit10_DenPacch = CreaControllo<QLineEdit>(g, "Edit10_DenPacch");
  Label46_Catalogo = CreaControllo<QLabel>(g, "Label46_Catalogo");
  Edit11 = CreaControllo<QLineEdit>(g, "Edit11");
  Label47_pag = CreaControllo<QLabel>(g, "Label47_pag");
  Edit12 = CreaControllo<QLineEdit>(g, "Edit12");
  Label48_Itinerario = CreaControllo<QLabel>(g, "Label48_Itinerario");
  Edit13 = CreaControllo<QLineEdit>(g, "Edit13");
  Edit13b = CreaControllo<QLineEdit>(g, "Edit13b");
  BitBtn_RifOrd = CreaControllo<QPushButton>(g, "BitBtn_RifOrd", QStringLiteral("Rif. Ordine"));
  BitBtn_RifOrd->setToolTip(
      QStringLiteral("Riporta nella descrizione il \"Riferimento all'Ordine\""));
  Label49_DurataGiorni = CreaControllo<QLabel>(g, "Label49_DurataGiorni");
  Edit14 = CreaControllo<QLineEdit>(g, "Edit14");
  Label50_notti = CreaControllo<QLabel>(g, "Label50_notti");
  Edit15 = CreaControllo<QLineEdit>(g, "Edit15");
  Label51_Dal = CreaControllo<QLabel>(g, "Label51_Dal");
  DateTimePicker3 = ContrCreaData(g, "DateTimePicker3");
  Label52_Al = CreaControllo<QLabel>(g, "Label52_Al");
  DateTimePicker4 = ContrCreaData(g, "DateTimePicker4");
  Label56_RichiesteParticolari = CreaControllo<QLabel>(g, "Label56_RichiesteParticolari");
  Edit19 = CreaControllo<QLineEdit>(g, "Edit19");

  auto* griglia = new QGridLayout;
  // r grows with the last widget of each row, so a new widget goes before the r++ of its row, and
  // a new row needs its own r++.
  int r = 0;
  griglia->addWidget(Label45_Propone, r, 0);
  griglia->addWidget(Edit9_Propone, r++, 1, 1, 5);
  griglia->addWidget(Label44_DenominazioneProdotto, r, 0);
  griglia->addWidget(Edit10_DenPacch, r++, 1, 1, 5);
  griglia->addWidget(Label46_Catalogo, r, 0);
  griglia->addWidget(Edit11, r, 1, 1, 3);
  griglia->addWidget(Label47_pag, r, 4);
  griglia->addWidget(Edit12, r++, 5);
  griglia->addWidget(Label48_Itinerario, r, 0);
  griglia->addWidget(Edit13, r, 1, 1, 4);
  griglia->addWidget(BitBtn_RifOrd, r++, 5);
  griglia->addWidget(Edit13b, r++, 1, 1, 5);
  griglia->addWidget(Label49_DurataGiorni, r, 0);
  griglia->addWidget(Edit14, r, 1);
  griglia->addWidget(Label50_notti, r, 2);
  griglia->addWidget(Edit15, r++, 3);
  griglia->addWidget(Label51_Dal, r, 0);
  griglia->addWidget(DateTimePicker3, r, 1);
  griglia->addWidget(Label52_Al, r, 2);
  griglia->addWidget(DateTimePicker4, r++, 3);
  griglia->addWidget(Label56_RichiesteParticolari, r, 0);
  griglia->addWidget(Edit19, r++, 1, 1, 5);
  griglia->setColumnStretch(1, 1);
  griglia->setColumnStretch(3, 1);
  GroupBox_Prop->setLayout(griglia);

  auto* indietro =
      CreaControllo<QPushButton>(p, "BitBtn_Indietro_Prop", QStringLiteral("Indietro"));
  auto* avanti = CreaControllo<QPushButton>(p, "BitBtn_Avanti_Prop", QStringLiteral("Avanti"));
  connect(indietro, &QPushButton::clicked, this, [this] { PaginaSuccessiva(false); });
  connect(avanti, &QPushButton::clicked, this, [this] { PaginaSuccessiva(true); });
  platform::LayoutFinestra(p, {GroupBox_Prop, platform::Elastico{},
                               platform::LayoutRiga({platform::Elastico{}, indietro, avanti})});
}

void TFormProposte::CreaPaginaImporti() {
  TabSheet_Imp = CreaControllo<QWidget>(PageControl1, "TabSheet_Imp");
  PageControl1->addTab(TabSheet_Imp, QStringLiteral("Importi"));
  QWidget* p = TabSheet_Imp;
  // RigheImporti includes the title row, so 9 rows leave 8 for amounts.
  StringGrid1_Imp = platform::CreaGriglia(p, "StringGrid1_Imp", ColonneImporti, RigheImporti, 0);
  BitBtn_RipArtc =
      CreaControllo<QPushButton>(p, "BitBtn_RipArtc", QStringLiteral("Riporta Prodotti"));
  Button_CancImp = CreaControllo<QPushButton>(p, "Button_CancImp", QStringLiteral("Canc. riga"));
  CheckBox_ModTitImp =
      CreaControllo<QCheckBox>(p, "CheckBox_ModTitImp", QStringLiteral("Modifica titoli"));
  // BitBtn15 and BitBtn16 on the payments page call the same routine.
  BitBtn15 = CreaControllo<QPushButton>(p, "BitBtn15", QStringLiteral("<->"));
  BitBtn15->setToolTip(
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne delle "
                     "tabelle in base al loro contenuto"));
  Panel_Importi = CreaControllo<QWidget>(p, "Panel_Importi");
  Edit16_Totale = CreaControllo<QLineEdit>(Panel_Importi, "Edit16_Totale");
  Edit17_Finanz = CreaControllo<QLineEdit>(Panel_Importi, "Edit17_Finanz");
  Edit18_DaPag = CreaControllo<QLineEdit>(Panel_Importi, "Edit18_DaPag");
  for (QLineEdit* e : {Edit16_Totale, Edit17_Finanz, Edit18_DaPag}) e->setAlignment(Qt::AlignRight);
  auto* moduloTotali = platform::LayoutModulo(
      {{CreaControllo<QLabel>(Panel_Importi, "Label_Totale", QStringLiteral("Totale €")),
        Edit16_Totale},
       {CreaControllo<QLabel>(Panel_Importi, "Label_Finanz",
                              QStringLiteral("Importo da finanziare €")),
        Edit17_Finanz},
       {CreaControllo<QLabel>(Panel_Importi, "Label_DaPag", QStringLiteral("Tot. da pagare €")),
        Edit18_DaPag}});
  moduloTotali->setContentsMargins(0, 0, 0, 0);
  Panel_Importi->setLayout(moduloTotali);

  auto* indietro = CreaControllo<QPushButton>(p, "BitBtn_Indietro_Imp", QStringLiteral("Indietro"));
  auto* avanti = CreaControllo<QPushButton>(p, "BitBtn_Avanti_Imp", QStringLiteral("Avanti"));
  connect(indietro, &QPushButton::clicked, this, [this] { PaginaSuccessiva(false); });
  connect(avanti, &QPushButton::clicked, this, [this] { PaginaSuccessiva(true); });
  platform::LayoutFinestra(
      p, {platform::LayoutRiga(
              {BitBtn_RipArtc, Button_CancImp, CheckBox_ModTitImp, platform::Elastico{}, BitBtn15}),
          StringGrid1_Imp, platform::LayoutRiga({platform::Elastico{}, Panel_Importi}),
          platform::LayoutRiga({platform::Elastico{}, indietro, avanti})});
}

void TFormProposte::CreaPaginaPagamenti() {
  TabSheet_Pag = CreaControllo<QWidget>(PageControl1, "TabSheet_Pag");
  PageControl1->addTab(TabSheet_Pag, QStringLiteral("Pagamenti"));
  QWidget* p = TabSheet_Pag;
  StringGrid2_Pag =
      platform::CreaGriglia(p, "StringGrid2_Pag", ColonnePagamenti, RighePagamenti, 0);
  BitBtn_RipScad =
      CreaControllo<QPushButton>(p, "BitBtn_RipScad", QStringLiteral("Riporta Scadenze"));
  Button_CancPag = CreaControllo<QPushButton>(p, "Button_CancPag", QStringLiteral("Canc. riga"));
  CheckBox_ModTitPag =
      CreaControllo<QCheckBox>(p, "CheckBox_ModTitPag", QStringLiteral("Modifica titoli"));
  Button_Ricevuta =
      CreaControllo<QPushButton>(p, "Button_Ricevuta", QStringLiteral("Stampa Ricevuta"));
  BitBtn16 = CreaControllo<QPushButton>(p, "BitBtn16", QStringLiteral("<->"));
  // Reads the tooltip from the amounts page, which must therefore have been built already.
  BitBtn16->setToolTip(BitBtn15->toolTip());
  Edit20_TotAcc = CreaControllo<QLineEdit>(p, "Edit20_TotAcc");
  Edit22_Resto = CreaControllo<QLineEdit>(p, "Edit22_Resto");
  for (QLineEdit* e : {Edit20_TotAcc, Edit22_Resto}) e->setAlignment(Qt::AlignRight);
  auto* labelTot = CreaControllo<QLabel>(p, "Label_TotAcc", QStringLiteral("Totale €"));
  auto* labelResto = CreaControllo<QLabel>(p, "Label_Resto", QStringLiteral("Restano €"));

  GroupBox_Doc = CreaControllo<QGroupBox>(p, "GroupBox_Doc");
  QWidget* g = GroupBox_Doc;
  Label_DocNecessari = CreaControllo<QLabel>(g, "Label_DocNecessari");
  // The boxes carry no text; their captions are separate labels, so that they can be renamed like
  // the others.
  CheckBox1 = CreaControllo<QCheckBox>(g, "CheckBox1");
  CheckBox2 = CreaControllo<QCheckBox>(g, "CheckBox2");
  CheckBox3 = CreaControllo<QCheckBox>(g, "CheckBox3");
  CheckBox4 = CreaControllo<QCheckBox>(g, "CheckBox4");
  Label1c_Passaporto = CreaControllo<QLabel>(g, "Label1c_Passaporto");
  Label2c_CartaIdentita = CreaControllo<QLabel>(g, "Label2c_CartaIdentita");
  Label3c_Visto = CreaControllo<QLabel>(g, "Label3c_Visto");
  Label4c_Vaccinazione = CreaControllo<QLabel>(g, "Label4c_Vaccinazione");
  Edit21 = CreaControllo<QLineEdit>(g, "Edit21");
  platform::LayoutFinestra(
      GroupBox_Doc,
      {Label_DocNecessari,
       platform::LayoutRiga({CheckBox1, Label1c_Passaporto, CheckBox2, Label2c_CartaIdentita,
                             CheckBox3, Label3c_Visto, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox4, Label4c_Vaccinazione, Edit21})});

  // This is the last page in the order of PaginaSuccessiva, so it has no forward button.
  auto* indietro = CreaControllo<QPushButton>(p, "BitBtn_Indietro_Pag", QStringLiteral("Indietro"));
  connect(indietro, &QPushButton::clicked, this, [this] { PaginaSuccessiva(false); });
  platform::LayoutFinestra(
      p, {platform::LayoutRiga({BitBtn_RipScad, Button_CancPag, CheckBox_ModTitPag, Button_Ricevuta,
                                platform::Elastico{}, BitBtn16}),
          StringGrid2_Pag,
          platform::LayoutRiga(
              {platform::Elastico{}, labelTot, Edit20_TotAcc, labelResto, Edit22_Resto}),
          GroupBox_Doc, platform::LayoutRiga({platform::Elastico{}, indietro})});
}

void TFormProposte::CreaPaginaStampa() {
  TabSheet_Stampa = CreaControllo<QWidget>(PageControl1, "TabSheet_Stampa");
  PageControl1->addTab(TabSheet_Stampa, QStringLiteral("Stampa"));
  QWidget* p = TabSheet_Stampa;
  CheckBox_2pag =
      CreaControllo<QCheckBox>(p, "CheckBox_2pag", QStringLiteral("Contratto su due pagine"));
  CheckBox_Pref = CreaControllo<QCheckBox>(p, "CheckBox_Pref",
                                           QStringLiteral("Inserire un prefisso in alcuni campi"));
  CheckBox_Cl1 =
      CreaControllo<QCheckBox>(p, "CheckBox_Cl1", QStringLiteral("Unico Cliente Intestatario"));

  GroupBox_Pg1 = CreaControllo<QGroupBox>(p, "GroupBox_Pg1", QStringLiteral(" Modulo di Stampa "));
  // Both module names live in the same group. AggiornaControlliStampa shows the single-page one or
  // the first-page one, and the hidden one keeps its text.
  Edit_PgUnica = CreaControllo<QLineEdit>(GroupBox_Pg1, "Edit_PgUnica");
  Edit_Pg1 = CreaControllo<QLineEdit>(GroupBox_Pg1, "Edit_Pg1");
  Button_Ant_Pg1a =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_Ant_Pg1a", QStringLiteral("Anteprima"));
  Button_St_Pg1 =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_St_Pg1", QStringLiteral("Stampa"));
  Button_Pdf_Pg1 =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_Pdf_Pg1", QStringLiteral("-> PDF"));
  Button_Mod_Pg1 =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_Mod_Pg1", QStringLiteral("Modifica"));
  Button_SfogliaPg1 =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_SfogliaPg1", QStringLiteral("Sfoglia ..."));
  Button_DefPg1 =
      CreaControllo<QPushButton>(GroupBox_Pg1, "Button_DefPg1", QStringLiteral("Default"));
  Button_DefPg1->setToolTip(QStringLiteral("Riporta il modulo di stampa di Default"));
  platform::LayoutFinestra(
      GroupBox_Pg1,
      {platform::LayoutRiga({Edit_PgUnica, Edit_Pg1, Button_SfogliaPg1, Button_DefPg1}),
       platform::LayoutRiga({Button_Ant_Pg1a, Button_St_Pg1, Button_Pdf_Pg1, Button_Mod_Pg1,
                             platform::Elastico{}})});

  GroupBox_Pg2 =
      CreaControllo<QGroupBox>(p, "GroupBox_Pg2", QStringLiteral(" Modulo di Stampa (pagina 2) "));
  Edit_Pg2 = CreaControllo<QLineEdit>(GroupBox_Pg2, "Edit_Pg2");
  Button_Ant_Pg2a =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_Ant_Pg2a", QStringLiteral("Anteprima"));
  Button_St_Pg2 =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_St_Pg2", QStringLiteral("Stampa"));
  Button_Pdf_Pg2 =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_Pdf_Pg2", QStringLiteral("-> PDF"));
  Button_Mod_Pg2 =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_Mod_Pg2", QStringLiteral("Modifica"));
  Button_SfogliaPg2 =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_SfogliaPg2", QStringLiteral("Sfoglia ..."));
  Button_DefPg2 =
      CreaControllo<QPushButton>(GroupBox_Pg2, "Button_DefPg2", QStringLiteral("Default"));
  Button_DefPg2->setToolTip(QStringLiteral("Riporta il modulo di stampa di Default"));
  platform::LayoutFinestra(GroupBox_Pg2,
                           {platform::LayoutRiga({Edit_Pg2, Button_SfogliaPg2, Button_DefPg2}),
                            platform::LayoutRiga({Button_Ant_Pg2a, Button_St_Pg2, Button_Pdf_Pg2,
                                                  Button_Mod_Pg2, platform::Elastico{}})});

  auto* gruppoAttivita =
      CreaControllo<QGroupBox>(p, "GroupBox_Attivita", QStringLiteral("Tipo Attività"));
  ComboBox1 = CreaControllo<QComboBox>(gruppoAttivita, "ComboBox1");
  ComboBox1->addItems({AttivitaDefault, AttivitaViaggi, AttivitaCommercio});
  // The first entry is the default one, for which VarianteViaggi is false: until travel is chosen,
  // blank captions take the goods texts.
  ComboBox1->setCurrentIndex(0);
  Button2 =
      CreaControllo<QPushButton>(gruppoAttivita, "Button2", QStringLiteral("Assegna Parametri"));
  platform::LayoutFinestra(gruppoAttivita,
                           {platform::LayoutRiga({ComboBox1, Button2, platform::Elastico{}})});
  Button1 = CreaControllo<QPushButton>(p, "Button1", QStringLiteral("Salva Parametri"));

  platform::LayoutFinestra(
      p, {platform::LayoutRiga({CheckBox_2pag, CheckBox_Pref, platform::Elastico{}}), GroupBox_Pg1,
          GroupBox_Pg2, CheckBox_Cl1, gruppoAttivita, platform::Elastico{},
          platform::LayoutRiga({platform::Elastico{}, Button1})});
}

void TFormProposte::CreaPannelloBasso() {
  Panel_Basso = CreaControllo<QWidget>(this, "Panel_Basso");
  QWidget* p = Panel_Basso;
  // Text and tooltip change with CheckBox_Esci in AggiornaControlli.
  BitBtn15_Sav = CreaControllo<QPushButton>(p, "BitBtn15_Sav", QStringLiteral("Salva ed esci"));
  CheckBox_Esci = CreaControllo<QCheckBox>(p, "CheckBox_Esci", QStringLiteral("esci"));
  BitBtn16_St = CreaControllo<QPushButton>(p, "BitBtn16_St", QStringLiteral("Stampa"));
  Button_Ant_Pg1b = CreaControllo<QPushButton>(p, "Button_Ant_Pg1b", QStringLiteral("Anteprima"));
  Button_Ant_Pg2b = CreaControllo<QPushButton>(p, "Button_Ant_Pg2b", QStringLiteral("2"));
  BitBtn17 = CreaControllo<QPushButton>(p, "BitBtn17", QStringLiteral("Chiudi"));
  auto* riga = platform::LayoutRiga({BitBtn15_Sav, CheckBox_Esci, platform::Elastico{},
                                     Button_Ant_Pg1b, Button_Ant_Pg2b, BitBtn16_St, BitBtn17});
  p->setLayout(riga);
}

void TFormProposte::CollegaEventi() {
  connect(BitBtn15_Sav, &QPushButton::clicked, this, &TFormProposte::BitBtn15_SavClick);
  // Closing goes through reject without asking about changes; ApriContratto releases the lock once
  // the modal loop has ended.
  connect(BitBtn17, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn18_Apri, &QPushButton::clicked, this, &TFormProposte::BitBtn18_ApriClick);
  connect(BitBtn_Mod, &QPushButton::clicked, this, &TFormProposte::BitBtn_ModClick);
  connect(BitBtn19_Azz, &QPushButton::clicked, this, &TFormProposte::BitBtn19_AzzClick);
  connect(BitBtn_Copia, &QPushButton::clicked, this, &TFormProposte::BitBtn_CopiaClick);
  connect(BitBtn_Incolla, &QPushButton::clicked, this, &TFormProposte::BitBtn_IncollaClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormProposte::SpeedButton1Click);
  // These signals also fire when the program sets the values, so NumeroAnnoCambiato ignores them
  // while riempimento_ is true.
  connect(SpinEdit1_Num, &QSpinBox::valueChanged, this, &TFormProposte::NumeroAnnoCambiato);
  connect(NumberBox_Anno, &QSpinBox::valueChanged, this, &TFormProposte::NumeroAnnoCambiato);
  connect(BitBtn_RipDest, &QPushButton::clicked, this, &TFormProposte::BitBtn_RipDestClick);
  connect(BitBtn_RifOrd, &QPushButton::clicked, this, &TFormProposte::BitBtn_RifOrdClick);
  connect(Button1, &QPushButton::clicked, this, &TFormProposte::SalvaParametriClick);
  connect(Button2, &QPushButton::clicked, this, &TFormProposte::Button2Click);
  // clicked answers to the user alone and not to setChecked. Code that sets one of these boxes
  // therefore has to bring AggiornaControlli about itself, as Button2Click does through
  // ApplicaEtichette.
  for (QCheckBox* c : {CheckBox4, CheckBox_Esci, CheckBox_2pag, CheckBox_Cl1})
    connect(c, &QCheckBox::clicked, this, &TFormProposte::AggiornaControlli);
  // The window title contains the reference date, so it follows the picker.
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFormProposte::AggiornaCaption);
  for (int n = 0; n < NumClientiContratto; ++n) {
    // Index 4 is DataNascita. It is stored as free text, so it is checked when the user leaves the
    // field, and written back only if the check changed it.
    QLineEdit* nascita = Edit_cl[static_cast<std::size_t>(n)][4];
    connect(nascita, &QLineEdit::editingFinished, this, [nascita] {
      const QString controllata = ControllaDataSePiena(nascita->text());
      if (controllata != nascita->text()) nascita->setText(controllata);
    });
  }
  CollegaImportiStampa();
}

void TFormProposte::CollegaImportiStampa() {
  // Pages "Importi" and "Pagamenti".
  connect(CheckBox_ModTitImp, &QCheckBox::toggled, this,
          [this](bool attivo) { ImpostaModificaTitoli(*StringGrid1_Imp, attivo); });
  connect(CheckBox_ModTitPag, &QCheckBox::toggled, this,
          [this](bool attivo) { ImpostaModificaTitoli(*StringGrid2_Pag, attivo); });
  // A click on a payment row refreshes the controls, and with them the receipt button, through
  // AggiornaPulsanteRicevuta.
  connect(StringGrid2_Pag, &platform::Griglia::cellClicked, this,
          &TFormProposte::AggiornaControlli);
  // Qt gives the main Enter key and the keypad one different codes, so both are tested.
  const auto invio = [](int tasto) { return tasto == Qt::Key_Return || tasto == Qt::Key_Enter; };
  // Other keys give false without calling InvioGrigliaImporti; for Enter, that routine's own
  // answer is passed on.
  StringGrid1_Imp->GestoreTasti = [this, invio](int tasto, Qt::KeyboardModifiers) {
    return invio(tasto) && InvioGrigliaImporti(*this);
  };
  StringGrid2_Pag->GestoreTasti = [this, invio](int tasto, Qt::KeyboardModifiers) {
    return invio(tasto) && InvioGrigliaPagamenti(*this);
  };
  // Pairs each total with the value that tells EsciCampoTotale which field was left, so that one
  // handler serves the five fields.
  const std::array<std::pair<QLineEdit*, CampoTotaleContratto>, 5> totali = {{
      {Edit16_Totale, CampoTotaleContratto::Totale},
      {Edit17_Finanz, CampoTotaleContratto::Finanziato},
      {Edit18_DaPag, CampoTotaleContratto::DaPagare},
      {Edit20_TotAcc, CampoTotaleContratto::Acconti},
      {Edit22_Resto, CampoTotaleContratto::Restano},
  }};
  for (const auto& voce : totali) {
    const CampoTotaleContratto quale = voce.second;
    connect(voce.first, &QLineEdit::editingFinished, this, [this, quale] {
      // editingFinished also comes when a field merely loses the focus; outside Modifica that must
      // not change any figures.
      if (stato_ == StatoContratto::Modifica) EsciCampoTotale(*this, quale);
    });
  }
  connect(Button_CancImp, &QPushButton::clicked, this, [this] { Button_CancImpClick(*this); });
  connect(Button_CancPag, &QPushButton::clicked, this, [this] { Button_CancPagClick(*this); });
  connect(BitBtn_RipArtc, &QPushButton::clicked, this, [this] { BitBtn_RipArtcClick(*this); });
  connect(BitBtn_RipScad, &QPushButton::clicked, this, [this] { BitBtn_RipScadClick(*this); });
  connect(Button_Ricevuta, &QPushButton::clicked, this, [this] { Button_RicevutaClick(*this); });
  connect(BitBtn15, &QPushButton::clicked, this, [this] { AdattaColonneContratto(*this); });
  connect(BitBtn16, &QPushButton::clicked, this, [this] { AdattaColonneContratto(*this); });

  // Page "Stampa" and the bottom panel.
  connect(BitBtn16_St, &QPushButton::clicked, this, [this] { StampaContrattoClick(*this); });
  // The two passes connect the buttons of page 1 and of page 2. pagina1 is captured by value, so
  // each connection keeps its page, and the "a" and "b" preview buttons share one handler.
  for (bool pagina1 : {true, false}) {
    connect(pagina1 ? Button_Ant_Pg1a : Button_Ant_Pg2a, &QPushButton::clicked, this,
            [this, pagina1] { AnteprimaPaginaClick(*this, pagina1); });
    connect(pagina1 ? Button_Ant_Pg1b : Button_Ant_Pg2b, &QPushButton::clicked, this,
            [this, pagina1] { AnteprimaPaginaClick(*this, pagina1); });
    connect(pagina1 ? Button_St_Pg1 : Button_St_Pg2, &QPushButton::clicked, this,
            [this, pagina1] { StampaPaginaClick(*this, pagina1); });
    connect(pagina1 ? Button_Pdf_Pg1 : Button_Pdf_Pg2, &QPushButton::clicked, this,
            [this, pagina1] { PdfPaginaClick(*this, pagina1); });
    connect(pagina1 ? Button_Mod_Pg1 : Button_Mod_Pg2, &QPushButton::clicked, this,
            [this, pagina1] { ModificaModuloClick(*this, pagina1); });
    connect(pagina1 ? Button_SfogliaPg1 : Button_SfogliaPg2, &QPushButton::clicked, this,
            [this, pagina1] { SfogliaModuloClick(*this, pagina1); });
    connect(pagina1 ? Button_DefPg1 : Button_DefPg2, &QPushButton::clicked, this,
            [this, pagina1] { ModuloDefaultClick(*this, pagina1); });
  }
}

// --- The record and the controls.

void TFormProposte::MostraDati(const DatiContratto& d) {
  // Setting the number or the year fires NumeroAnnoCambiato, which would release the lock and
  // close the contract in the middle of the filling. The flag holds it off until the last control
  // is set.
  riempimento_ = true;
  SpinEdit1_Num->setValue(d.NumProtocollo);
  NumberBox_Anno->setValue(d.AnnoContratto);
  // The full values are remembered because the pickers drop the time of day; ContrDataDaControllo
  // gives it back on reading.
  dateLette_ = {d.DataRif, d.DataConferma, d.DataDal, d.DataAl};
  ContrMostraData(DateTimePicker1, d.DataRif);
  ContrMostraData(DateTimePicker2, d.DataConferma);
  ContrMostraData(DateTimePicker3, d.DataDal);
  ContrMostraData(DateTimePicker4, d.DataAl);
  Edit2_Operatore->setText(d.Operatore);
  Edit3->setText(d.Fornitori);
  Edit4->setText(d.ContattoFornitore);
  Edit5->setText(d.Telefono);
  Edit6->setText(d.Cellulare);
  Edit7->setText(d.PraticaN);
  for (int n = 0; n < NumClientiContratto; ++n)
    for (int f = 0; f < NumCampiCliente; ++f)
      Edit_cl[static_cast<std::size_t>(n)][static_cast<std::size_t>(f)]->setText(
          d.Clienti[static_cast<std::size_t>(n)].Campo(f));
  Edit9_Propone->setText(d.Propone);
  Edit10_DenPacch->setText(d.Denominazione);
  Edit11->setText(d.Catalogo);
  Edit12->setText(d.Pagina);
  Edit13->setText(d.Descrizione1);
  Edit13b->setText(d.Descrizione2);
  Edit14->setText(d.DurataGiorni);
  Edit15->setText(d.Notti);
  Edit19->setText(d.RichiesteParticolari);
  for (int r = 0; r < RigheImporti; ++r)
    for (int c = 0; c < ColonneImporti; ++c)
      platform::ImpostaCella(*StringGrid1_Imp, c, r,
                             d.Importi[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  Edit16_Totale->setText(d.Totale);
  Edit17_Finanz->setText(d.ImportoFinanziato);
  Edit18_DaPag->setText(d.TotaleDaPagare);
  for (int r = 0; r < RighePagamenti; ++r)
    for (int c = 0; c < ColonnePagamenti; ++c)
      platform::ImpostaCella(*StringGrid2_Pag, c, r,
                             d.Pagamenti[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  Edit20_TotAcc->setText(d.TotaleAcconti);
  Edit22_Resto->setText(d.Restano);
  CheckBox1->setChecked(d.DocPassaporto);
  CheckBox2->setChecked(d.DocCartaIdentita);
  CheckBox3->setChecked(d.DocVisto);
  CheckBox4->setChecked(d.DocVaccinazione);
  Edit21->setText(d.DescrVaccinazione);
  Edit23_Mail->setText(d.Email);
  Label_CodInt->setText(d.CodCliente);
  // Sets the captions without hiding or showing fields; that takes a later call of
  // ApplicaEtichette.
  for (int i = 0; i < NumEtichetteContratto; ++i)
    Etichette[static_cast<std::size_t>(i)]->setText(d.Etichette[static_cast<std::size_t>(i)]);
  riempimento_ = false;
  // Done after the filling, so the title shows the final number and date.
  AggiornaCaption();
}

// The amounts and payments between the record and the window's grids and totals.

void LeggiImportiFinestra(const TFormProposte& f, DatiContratto& dati) {
  // Ends an edit still open in a cell, so that what was just typed is in the grid before it is
  // read. The fields of dati other than amounts, payments and totals are left alone.
  f.StringGrid1_Imp->ConcludiModifica();
  f.StringGrid2_Pag->ConcludiModifica();
  // The record has a fixed number of rows; those the grid does not have become empty texts.
  for (int r = 0; r < RigheImporti; ++r)
    for (int c = 0; c < ColonneImporti; ++c)
      dati.Importi[std::size_t(r)][std::size_t(c)] =
          r < f.StringGrid1_Imp->rowCount() ? f.StringGrid1_Imp->Cella(c, r) : QString();
  for (int r = 0; r < RighePagamenti; ++r)
    for (int c = 0; c < ColonnePagamenti; ++c)
      dati.Pagamenti[std::size_t(r)][std::size_t(c)] =
          r < f.StringGrid2_Pag->rowCount() ? f.StringGrid2_Pag->Cella(c, r) : QString();
  dati.Totale = f.Edit16_Totale->text();
  dati.ImportoFinanziato = f.Edit17_Finanz->text();
  dati.TotaleDaPagare = f.Edit18_DaPag->text();
  dati.TotaleAcconti = f.Edit20_TotAcc->text();
  dati.Restano = f.Edit22_Resto->text();
}

void MostraImportiFinestra(TFormProposte& f, const DatiContratto& dati) {
  // Grows a grid that is too short for the record, so that each row has cells to go to. A longer
  // grid is not cut.
  if (f.StringGrid1_Imp->rowCount() < RigheImporti) f.StringGrid1_Imp->setRowCount(RigheImporti);
  if (f.StringGrid2_Pag->rowCount() < RighePagamenti)
    f.StringGrid2_Pag->setRowCount(RighePagamenti);
  for (int r = 0; r < RigheImporti; ++r)
    for (int c = 0; c < ColonneImporti; ++c)
      f.StringGrid1_Imp->ImpostaCella(c, r, dati.Importi[std::size_t(r)][std::size_t(c)]);
  for (int r = 0; r < RighePagamenti; ++r)
    for (int c = 0; c < ColonnePagamenti; ++c)
      f.StringGrid2_Pag->ImpostaCella(c, r, dati.Pagamenti[std::size_t(r)][std::size_t(c)]);
  f.Edit16_Totale->setText(dati.Totale);
  f.Edit17_Finanz->setText(dati.ImportoFinanziato);
  f.Edit18_DaPag->setText(dati.TotaleDaPagare);
  f.Edit20_TotAcc->setText(dati.TotaleAcconti);
  f.Edit22_Resto->setText(dati.Restano);
}

SceltaModuliContratto TFormProposte::LeggiSceltaModuli() const {
  SceltaModuliContratto s;
  s.opzioni.prefisso = CheckBox_Pref->isChecked();
  s.opzioni.duePagine = CheckBox_2pag->isChecked();
  // isHidden asks whether the field itself was hidden, by ApplicaEtichette for instance. isVisible
  // would also be false whenever another page is in front.
  s.opzioni.dataDalVisibile = !DateTimePicker3->isHidden();
  s.paginaUnica = Edit_PgUnica->text();
  s.pagina1 = Edit_Pg1->text();
  s.pagina2 = Edit_Pg2->text();
  return s;
}

void TFormProposte::MostraModuli(const SceltaModuliContratto& s) {
  Edit_PgUnica->setText(s.paginaUnica);
  Edit_Pg1->setText(s.pagina1);
  Edit_Pg2->setText(s.pagina2);
}

void TFormProposte::AggiornaControlliStampa() {
  // One page or two: the first-page edit takes the place of the single-page one, the second group
  // appears, and the prefix option is offered for one page alone.
  const bool due = CheckBox_2pag->isChecked();
  GroupBox_Pg2->setVisible(due);
  Edit_PgUnica->setVisible(!due);
  Edit_Pg1->setVisible(due);
  CheckBox_Pref->setVisible(!due);
  GroupBox_Pg1->setTitle(due ? QStringLiteral(" Modulo di Stampa (pagina 1) ")
                             : QStringLiteral(" Modulo di Stampa "));
  GroupBox_Pg2->setTitle(QStringLiteral(" Modulo di Stampa (pagina 2) "));
  // With two pages the bottom preview buttons become "1" and "2", so the first one shrinks to
  // suit.
  if (due) {
    Button_Ant_Pg1b->setText(QStringLiteral("1"));
    Button_Ant_Pg1b->setToolTip(
        QStringLiteral("Visualizza l'Anteprima della prima pagina del contratto"));
    Button_Ant_Pg1b->setFixedWidth(39);
  } else {
    Button_Ant_Pg1b->setText(QStringLiteral("Anteprima"));
    Button_Ant_Pg1b->setToolTip(QStringLiteral("Visualizza l'Anteprima del contratto"));
    Button_Ant_Pg1b->setFixedWidth(81);
  }
  // Tests the first button's own hidden state, which AggiornaControlli sets from the contract's
  // state, so the second button does not appear while the first is hidden.
  Button_Ant_Pg2b->setVisible(!Button_Ant_Pg1b->isHidden() && due);
}

DatiContratto TFormProposte::LeggiDati() const {
  // Builds a new record from the controls, so a field of DatiContratto that is not read here is
  // lost at the next save. Each addition needs its counterpart in MostraDati.
  DatiContratto d;
  d.NumProtocollo = SpinEdit1_Num->value();
  d.AnnoContratto = NumberBox_Anno->value();
  // The indexes of dateLette_ follow the order in which MostraDati fills it: DataRif,
  // DataConferma, DataDal, DataAl.
  d.DataRif = ContrDataDaControllo(DateTimePicker1, dateLette_[0]);
  d.DataConferma = ContrDataDaControllo(DateTimePicker2, dateLette_[1]);
  d.DataDal = ContrDataDaControllo(DateTimePicker3, dateLette_[2]);
  d.DataAl = ContrDataDaControllo(DateTimePicker4, dateLette_[3]);
  d.Operatore = Edit2_Operatore->text();
  d.Fornitori = Edit3->text();
  d.ContattoFornitore = Edit4->text();
  d.Telefono = Edit5->text();
  d.Cellulare = Edit6->text();
  d.PraticaN = Edit7->text();
  for (int n = 0; n < NumClientiContratto; ++n)
    for (int f = 0; f < NumCampiCliente; ++f)
      d.Clienti[static_cast<std::size_t>(n)].Campo(f) =
          Edit_cl[static_cast<std::size_t>(n)][static_cast<std::size_t>(f)]->text();
  d.Propone = Edit9_Propone->text();
  d.Denominazione = Edit10_DenPacch->text();
  d.Catalogo = Edit11->text();
  d.Pagina = Edit12->text();
  d.Descrizione1 = Edit13->text();
  d.Descrizione2 = Edit13b->text();
  d.DurataGiorni = Edit14->text();
  d.Notti = Edit15->text();
  d.RichiesteParticolari = Edit19->text();
  for (int r = 0; r < RigheImporti; ++r)
    for (int c = 0; c < ColonneImporti; ++c)
      d.Importi[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          platform::TestoCella(*StringGrid1_Imp, c, r);
  d.Totale = Edit16_Totale->text();
  d.ImportoFinanziato = Edit17_Finanz->text();
  d.TotaleDaPagare = Edit18_DaPag->text();
  for (int r = 0; r < RighePagamenti; ++r)
    for (int c = 0; c < ColonnePagamenti; ++c)
      d.Pagamenti[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          platform::TestoCella(*StringGrid2_Pag, c, r);
  d.TotaleAcconti = Edit20_TotAcc->text();
  d.Restano = Edit22_Resto->text();
  d.DocPassaporto = CheckBox1->isChecked();
  d.DocCartaIdentita = CheckBox2->isChecked();
  d.DocVisto = CheckBox3->isChecked();
  d.DocVaccinazione = CheckBox4->isChecked();
  d.DescrVaccinazione = Edit21->text();
  d.Email = Edit23_Mail->text();
  // The label is the sole place where the window keeps this code, so its text must stay the bare
  // value.
  d.CodCliente = Label_CodInt->text();
  // Captions are taken as shown, "[...]" included, so the saved contract remembers which fields
  // were hidden.
  for (int i = 0; i < NumEtichetteContratto; ++i)
    d.Etichette[static_cast<std::size_t>(i)] = Etichette[static_cast<std::size_t>(i)]->text();
  return d;
}

int TFormProposte::Numero() const {
  return SpinEdit1_Num->value();
}

int TFormProposte::Anno() const {
  return NumberBox_Anno->value();
}

// --- Files.

void TFormProposte::AzzeraContratto() {
  // Number, year and reference date survive, since they identify the contract. The other three
  // dates go to the working day and the texts become empty.
  DatiContratto d;
  d.NumProtocollo = Numero();
  d.AnnoContratto = Anno();
  d.DataRif = ContrDataDaControllo(DateTimePicker1, dateLette_[0]);
  // floor removes the time of day, so the new dates are whole days.
  const double oggi = std::floor(DataLavoro());
  d.DataConferma = oggi;
  d.DataDal = oggi;
  d.DataAl = oggi;
  // The saved text holds the two title lists after the captions; EtichetteDaLista stops after the
  // 24th field and ignores them.
  d.Etichette = EtichetteDaLista(EtichetteContratto, VarianteViaggi());
  MostraDati(d);
  // Has to follow MostraDati, which has just blanked row 0 of both tables along with the rest.
  ImpostaTitoliTabelle(false);
}

bool TFormProposte::LoadDati(const QString& percorso, bool incolla) {
  // LeggiRigheContratto expects a cleared record. As the reset comes before the file is opened, a
  // missing or unreadable file leaves an empty contract in the window.
  AzzeraContratto();
  // Starts from the reset window and not from a bare record, so the number, year and captions that
  // the file does not supply keep sensible values.
  DatiContratto d = LeggiDati();
  bool errore = false;
  // Forgets the bad text of an earlier load, so that the report below concerns this file.
  TestoNumeroErrato.clear();
  const EsitoLetturaContratto esito = LeggiFileContratto(percorso, d, incolla, errore);
  // A paste reads the copy file, which says nothing about the contract's own file, so the mark
  // that guards the save is left as it was.
  if (!incolla) fileIlleggibile_ = esito == EsitoLetturaContratto::Illeggibile;
  if (esito == EsitoLetturaContratto::Illeggibile) {
    MostraErrore(QStringLiteral("Impossibile leggere il contratto ") + percorso +
                 QStringLiteral(": il file esiste ma non si può aprire"));
    return false;
  }
  // A missing file gives no message: it is how a new contract starts.
  if (esito != EsitoLetturaContratto::Letto) return false;
  MostraDati(d);
  // Bad numbers have been read as 0 and the contract is already on screen; the user is told
  // afterwards.
  SegnalaDatiErrati(errore, QStringLiteral("LoadDati"));
  return true;
}

bool TFormProposte::CaricaContratto() {
  // Remembered so that the save can tell whether it is about to write the same file that was
  // loaded.
  percorsoCorrente_ = PercorsoContratto(Numero(), Anno());
  const bool letto = LoadDati(percorsoCorrente_, false);
  // Needed even when nothing was read, because the reset has changed the captions as well.
  ApplicaEtichette();
  return letto;
}

bool TFormProposte::SalvaContratto(const QString& percorso) {
  QString motivo;
  // The qo:: prefix is required: inside the class the plain name means this member, which hides
  // the free function.
  if (qo::SalvaContratto(percorso, LeggiDati(), &motivo)) return true;
  MostraErrore(QStringLiteral("Impossibile salvare il contratto nel file ") + percorso +
               (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
  return false;
}

// --- Labels.

bool TFormProposte::VarianteViaggi() const {
  // Any other choice, the default entry included, counts as the goods variant.
  return ComboBox1->currentText() == AttivitaViaggi;
}

QString TFormProposte::Etichetta(int indice) const {
  if (indice < 0 || indice >= NumEtichetteContratto) return QString();
  return Etichette[static_cast<std::size_t>(indice)]->text();
}

void TFormProposte::ImpostaEtichette(const QString& lista) {
  // Sets texts alone. The blank entries take the defaults of the activity now chosen in the combo
  // box.
  const auto testi = EtichetteDaLista(lista, VarianteViaggi());
  for (int i = 0; i < NumEtichetteContratto; ++i)
    Etichette[static_cast<std::size_t>(i)]->setText(testi[static_cast<std::size_t>(i)]);
}

void TFormProposte::ApplicaEtichette() {
  // Each position holds the field that belongs to the label with the same index. The first and
  // last labels are headings with no field, hence nullptr.
  const std::array<QWidget*, NumEtichetteContratto> campi = {
      nullptr,   Edit2_Operatore, Edit3,           Edit4,           Edit5,           Edit6,
      Edit7,     DateTimePicker1, DateTimePicker2, Edit9_Propone,   Edit10_DenPacch, Edit11,
      Edit12,    Edit13,          Edit14,          Edit15,          Edit19,          CheckBox1,
      CheckBox2, CheckBox3,       CheckBox4,       DateTimePicker3, DateTimePicker4, nullptr};
  for (int i = 0; i < NumEtichetteContratto; ++i) {
    QLabel* l = Etichette[static_cast<std::size_t>(i)];
    // A blank caption becomes the marker, so a user who clears a name hides the field and still
    // has a label to double-click.
    if (l->text().trimmed().isEmpty()) l->setText(EtichettaNascosta);
    QWidget* campo = campi[static_cast<std::size_t>(i)];
    // Just the field is hidden; the label stays with "[...]", and giving it a new name brings the
    // field back.
    if (campo) campo->setVisible(!l->isHidden() && l->text() != EtichettaNascosta);
  }
  // The second description line has no label of its own, so it follows the first.
  Edit13b->setVisible(!Edit13->isHidden());
  // Must come after the loop: the note beside the fourth document depends on whether CheckBox4 has
  // just been hidden.
  AggiornaControlli();
}

void TFormProposte::RinominaEtichetta(int indice) {
  if (indice < 0 || indice >= NumEtichetteContratto) return;
  QLabel* l = Etichette[static_cast<std::size_t>(indice)];
  // The current caption is offered as the starting text. A blank result is turned into "[...]" by
  // ApplicaEtichette, which hides the field.
  const QString nuovo = LeggiStringa(QStringLiteral("Definizione Nome Campo"),
                                     QStringLiteral("Nome da dare al campo"), l->text(), true);
  l->setText(nuovo);
  ApplicaEtichette();
}

bool TFormProposte::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick || evento->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < NumEtichetteContratto; ++i) {
      if (oggetto != Etichette[static_cast<std::size_t>(i)]) continue;
      if (evento->type() == QEvent::MouseButtonDblClick) {
        RinominaEtichetta(i);
        // The double click is used up here and does not reach the label.
        return true;
      }
      // A click on a document's label ticks its box, when the box may be changed.
      const std::array<QCheckBox*, 4> caselle = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
      // Positions 17 to 20 are the passport, identity card, visa and vaccination labels, so
      // subtracting 17 gives the box: 17 is CheckBox1 and 20 is CheckBox4.
      if (i >= 17 && i <= 20) {
        QCheckBox* c = caselle[static_cast<std::size_t>(i - 17)];
        // The group is disabled outside Modifica, and isEnabled takes the parents into account, so
        // the label cannot change a contract that is merely being viewed.
        if (c->isEnabled() && !c->isHidden()) {
          c->setChecked(!c->isChecked());
          // setChecked does not fire clicked, so the vaccination note would not appear without
          // this call.
          AggiornaControlli();
        }
      }
      // The press goes on to the label as usual.
      return false;
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// --- Parameters.

void TFormProposte::CaricaParametri() {
  const ParametriFinestraContratto p = LeggiParametriContratto(ParametriContratto);
  Edit_PgUnica->setText(p.moduloUnico);
  Edit_Pg1->setText(p.moduloPg1);
  Edit_Pg2->setText(p.moduloPg2);
  CheckBox_2pag->setChecked(p.duePagine);
  CheckBox_Pref->setChecked(p.prefisso);
  CheckBox_Cl1->setChecked(p.unicoCliente);
  // The tables' titles saved with the labels are read back when none are kept in memory.
  QString resto = EtichetteContratto;
  // The captions are read and dropped here just to move resto on to the two title lists that
  // follow them.
  for (int i = 0; i < NumEtichetteContratto; ++i) CampoSuccessivo(resto);
  const QString titoliImporti = CampoSuccessivo(resto);
  const QString titoliPagamenti = CampoSuccessivo(resto);
  // Titles already kept while the program runs win over the stored ones.
  if (TitoliImporti.isEmpty()) TitoliImporti = titoliImporti;
  if (TitoliPagamenti.isEmpty()) TitoliPagamenti = titoliPagamenti;
  ImpostaEtichette(EtichetteContratto);
}

void TFormProposte::SalvaParametriClick() {
  // Takes what the window shows now. Nothing of the contract itself is saved here.
  ParametriFinestraContratto p;
  p.moduloUnico = Edit_PgUnica->text();
  p.moduloPg1 = Edit_Pg1->text();
  p.moduloPg2 = Edit_Pg2->text();
  p.duePagine = CheckBox_2pag->isChecked();
  p.prefisso = CheckBox_Pref->isChecked();
  p.unicoCliente = CheckBox_Cl1->isChecked();
  // The name is a reference into the last-used values, so this assignment is the whole act of
  // storing.
  ParametriContratto = ScriviParametriContratto(p);
  // Row 0 of each table holds the titles, possibly changed by the user.
  QStringList titoliImporti, titoliPagamenti;
  for (int c = 0; c < ColonneImporti; ++c)
    titoliImporti.append(platform::TestoCella(*StringGrid1_Imp, c, 0));
  for (int c = 0; c < ColonnePagamenti; ++c)
    titoliPagamenti.append(platform::TestoCella(*StringGrid2_Pag, c, 0));
  std::array<QString, NumEtichetteContratto> etichette;
  for (int i = 0; i < NumEtichetteContratto; ++i)
    etichette[static_cast<std::size_t>(i)] = Etichetta(i);
  EtichetteContratto = ScriviEtichetteContratto(etichette, titoliImporti, titoliPagamenti);
  // The lists in memory are renewed too, because CaricaParametri prefers them to the stored ones
  // and would otherwise go on using the old titles.
  TitoliImporti = ListaTitoliContratto(titoliImporti);
  TitoliPagamenti = ListaTitoliContratto(titoliPagamenti);
}

void TFormProposte::Button2Click() {
  const QString attivita = ComboBox1->currentText();
  if (attivita == AttivitaViaggi || attivita == AttivitaCommercio) {
    const bool viaggi = attivita == AttivitaViaggi;
    // The suffix picks the module made for the activity: travel gives "ContrattoPg1_av", goods
    // "ContrattoPg1_cm".
    const QString suffisso = viaggi ? QStringLiteral("_av") : QStringLiteral("_cm");
    Edit_PgUnica->setText(QStringLiteral("ContrattoPgUnica") + suffisso);
    Edit_Pg1->setText(QStringLiteral("ContrattoPg1") + suffisso);
    Edit_Pg2->setText(QStringLiteral("ContrattoPg2") + suffisso);
    // Goods contracts start with a single customer, which takes the pages of holders 2 to 4 away.
    CheckBox_Cl1->setChecked(!viaggi);
    for (int i = 0; i < NumEtichetteContratto; ++i)
      Etichette[static_cast<std::size_t>(i)]->setText(EtichettaPredefinita(i, viaggi));
  } else {
    // The default entry brings back the saved parameters and captions instead of a fixed set.
    CaricaParametri();
  }
  ImpostaTitoliTabelle(true);
  // Hides the fields whose new caption is "[...]" and, through AggiornaControlli, applies the
  // boxes set above, which fired no click.
  ApplicaEtichette();
}

// --- States.

void TFormProposte::ImpostaStato(StatoContratto stato) {
  // Set before the refresh, because AggiornaControlli reads it.
  stato_ = stato;
  AggiornaControlli();
  AggiornaCaption();
}

void TFormProposte::AggiornaControlli() {
  // Recomputes the controls from the state, the tick boxes and the lock, without looking at what
  // was shown before, so it can be called after any change.
  const bool chiuso = stato_ == StatoContratto::Chiuso;
  const bool modifica = stato_ == StatoContratto::Modifica;
  const bool unico = CheckBox_Cl1->isChecked();
  const bool duePagine = CheckBox_2pag->isChecked();

  // Pages.
  const auto tab = [this](QWidget* pagina, bool visibile) {
    // Looks the page up by widget, so the calls below do not depend on tab positions.
    PageControl1->setTabVisible(PageControl1->indexOf(pagina), visibile);
  };
  tab(TabSheet_Cl[0], !chiuso);
  for (int n = 1; n < NumClientiContratto; ++n)
    tab(TabSheet_Cl[static_cast<std::size_t>(n)], !unico);
  tab(TabSheet_Prop, !chiuso);
  tab(TabSheet_Imp, !chiuso);
  tab(TabSheet_Pag, !chiuso);
  tab(TabSheet_Stampa, !chiuso);
  PageControl1->setTabText(PageControl1->indexOf(TabSheet_Cl[0]),
                           unico ? QStringLiteral("Cliente") : QStringLiteral("Cliente 1"));

  // Reference page.
  GroupBox_Rif->setVisible(!chiuso);
  Panel_Rif->setVisible(!chiuso);
  // Offered in Visualizza alone: Chiuso has no contract loaded, and in Modifica there is nothing
  // left to switch on.
  BitBtn_Mod->setVisible(stato_ == StatoContratto::Visualizza);
  BitBtn19_Azz->setVisible(modifica);
  BitBtn_Incolla->setVisible(modifica);
  BitBtn_Copia->setVisible(!chiuso);
  // The lock note is of use only when the program runs in network mode.
  Label_Rete->setVisible(ModoRete);
  Label_Rete->setText(UnisciSeSecondo(QStringLiteral("Bloccato: "), percorsoBloccato_));

  // Bottom panel.
  BitBtn15_Sav->setVisible(modifica);
  CheckBox_Esci->setVisible(modifica);
  BitBtn16_St->setVisible(!chiuso);
  Button_Ant_Pg1b->setVisible(!chiuso);
  // Reads the hidden state that the line above has just set, so the order of the two lines
  // matters.
  Button_Ant_Pg2b->setVisible(!Button_Ant_Pg1b->isHidden() && duePagine);
  if (CheckBox_Esci->isChecked()) {
    BitBtn15_Sav->setText(QStringLiteral("Salva ed esci"));
    BitBtn15_Sav->setToolTip(QStringLiteral("Salva i dati e ritorna alla finestra dell'Ordine"));
  } else {
    BitBtn15_Sav->setText(QStringLiteral("Salva e continua"));
    BitBtn15_Sav->setToolTip(QStringLiteral("Salva i dati rimanendo su questa finestra"));
  }

  // Data groups, tables and totals.
  for (QWidget* w : {static_cast<QWidget*>(GroupBox_Rif), static_cast<QWidget*>(GroupBox_Prop),
                     static_cast<QWidget*>(StringGrid1_Imp), static_cast<QWidget*>(StringGrid2_Pag),
                     Panel_Importi, static_cast<QWidget*>(GroupBox_Doc),
                     static_cast<QWidget*>(Edit20_TotAcc), static_cast<QWidget*>(Edit22_Resto)})
    w->setEnabled(modifica);
  // The group and its search button are siblings on the page, so disabling the group does not
  // reach the button.
  for (QGroupBox* g : GroupBox_Cl) g->setEnabled(modifica);
  for (QPushButton* b : BitBtn_cl) b->setEnabled(modifica);
  BitBtn_RipDest->setEnabled(modifica);
  // Besides being disabled above, the grids have their own editing switch, which must follow the
  // state too.
  StringGrid1_Imp->ImpostaModifica(modifica);
  StringGrid2_Pag->ImpostaModifica(modifica);
  BitBtn_RipArtc->setEnabled(modifica);
  BitBtn_RipScad->setEnabled(modifica);
  BitBtn_RifOrd->setEnabled(modifica);
  for (QWidget* w :
       {static_cast<QWidget*>(Button_CancImp), static_cast<QWidget*>(Button_CancPag),
        static_cast<QWidget*>(CheckBox_ModTitImp), static_cast<QWidget*>(CheckBox_ModTitPag),
        static_cast<QWidget*>(Button_Ricevuta)})
    w->setVisible(modifica);
  // Leaving Modifica unticks the title boxes; their toggled signal then ends title editing in the
  // grids.
  if (!modifica) {
    CheckBox_ModTitImp->setChecked(false);
    CheckBox_ModTitPag->setChecked(false);
  }
  AggiornaPulsanteRicevuta(*this);

  // The note beside the fourth document follows its tick.
  Edit21->setVisible(!CheckBox4->isHidden() && CheckBox4->isChecked());

  AggiornaControlliStampaContratto(*this);
}

void TFormProposte::AggiornaCaption() {
  // The title uses the number and date shown in the controls, saved or not.
  setWindowTitle(QStringLiteral("Contratto N.") + QString::number(Numero()) +
                 QStringLiteral(" del ") +
                 DateTimeInGGMMAAAA(QDateInDateTime(DateTimePicker1->date())));
}

bool TFormProposte::BloccaContratto() {
  const QString percorso = PercorsoContratto(Numero(), Anno());
  // The window already holds this lock, so asking again is a success.
  if (percorsoBloccato_ == percorso) return true;
  // The former lock goes first, so the window holds at most one.
  SbloccaContratto();
  if (!BloccaArchivio(percorso, ArchivioBloccoContratto)) return false;
  // Recorded only after success: an empty path means no lock, and SbloccaContratto relies on that.
  percorsoBloccato_ = percorso;
  return true;
}

void TFormProposte::SbloccaContratto() {
  // Makes a second call harmless, which the several exits of the window depend on.
  if (percorsoBloccato_.isEmpty()) return;
  SbloccaArchivio(percorsoBloccato_);
  // Cleared so that a later call does not release a lock that somebody else may have taken since.
  percorsoBloccato_.clear();
}

// --- Handlers.

void TFormProposte::BitBtn15_SavClick() {
  if (stato_ != StatoContratto::Modifica) return;
  const QString percorso = PercorsoContratto(Numero(), Anno());
  // A file that is there but could not be read is never replaced by what the window shows.
  if (fileIlleggibile_ && percorso == percorsoCorrente_ && ContrFileIlleggibile(percorso)) {
    MostraErrore(QStringLiteral("Il contratto ") + percorso +
                 QStringLiteral(" non è stato letto: salvataggio annullato"));
    return;
  }
  // A failed write has already shown its message; the window stays open with the data, and the
  // counter is not moved.
  if (!SalvaContratto(percorso)) return;
  // The file now holds what the window shows, so the mark left by a failed load no longer applies.
  fileIlleggibile_ = false;
  percorsoCorrente_ = percorso;
  // Comes after the write, so a number is counted as used only once its contract exists.
  AggiornaContatoreContratti(Numero(), Anno());
  // Without the tick the window stays in Modifica and keeps the lock, ready for further changes.
  if (CheckBox_Esci->isChecked()) accept();
}

void TFormProposte::BitBtn18_ApriClick() {
  // Viewing needs no lock, and the one held may belong to the contract shown before.
  SbloccaContratto();
  CaricaContratto();
  AdattaColonneContratto(*this);
  // Set whether or not a file was found: a number without a file opens as an empty contract, which
  // Modifica can then fill.
  ImpostaStato(StatoContratto::Visualizza);
}

void TFormProposte::BitBtn_ModClick() {
  // If the lock is refused the state does not change, so the contract can still be read but not
  // edited.
  if (BloccaContratto()) ImpostaStato(StatoContratto::Modifica);
}

void TFormProposte::BitBtn19_AzzClick() {
  if (!Conferma(QStringLiteral("Confermi Azzeramento dati Contratto"))) return;
  // Clears the window alone; the file keeps its content until the next save.
  AzzeraContratto();
  ApplicaEtichette();
}

void TFormProposte::BitBtn_CopiaClick() {
  // Writes what the window shows, unsaved changes included, through the same layout as a real
  // contract.
  SalvaContratto(PercorsoCopiaContratto());
}

void TFormProposte::BitBtn_IncollaClick() {
  // The true argument skips the number and reference date of the copied contract, so the present
  // contract keeps its own. Its file changes only when the user saves.
  LoadDati(PercorsoCopiaContratto(), true);
  AggiornaControlli();
}

void TFormProposte::SpeedButton1Click() {
  // Pads a year below 10 for the message: 5 is shown as "05", while 2024 is shown in full.
  const QString anno =
      Anno() < 10 ? QStringLiteral("0") + QString::number(Anno()) : QString::number(Anno());
  if (!Conferma(QStringLiteral("Confermi l'aggiornamento per all'anno ") + anno +
                QStringLiteral(" del prossimo numero progressivo pari a ") +
                QString::number(Numero())))
    return;
  // The number shown becomes the next one as it stands, without the + 1 that a save adds.
  ImpostaContatoreContratti(Numero(), Anno());
}

void TFormProposte::NumeroAnnoCambiato() {
  // The program is filling the controls itself, so the contract has not really been changed for
  // another.
  if (riempimento_) return;
  // ApriContratto may have hidden both buttons; a different number needs them to open its contract
  // or to set the counter.
  BitBtn18_Apri->setVisible(true);
  SpeedButton1->setVisible(true);
  // The lock still refers to the previous number and year.
  SbloccaContratto();
  // The data on screen belongs to the old number, so it is put out of reach until the new contract
  // is opened.
  ImpostaStato(StatoContratto::Chiuso);
}

void TFormProposte::RiempiCliente(int cliente, const ELEM* elemento) {
  const RecArchivio* a = ArchivioClienti;
  // With no archive, no customer or an index outside the four holders, the fields are left as they
  // are.
  if (!a || !elemento || cliente < 0 || cliente >= NumClientiContratto) return;
  const auto campo = [a, elemento](int numero) { return ContrCampoCliente(a, elemento, numero); };
  auto& e = Edit_cl[static_cast<std::size_t>(cliente)];
  // Joins the two parts with a blank; trimmed removes it again when one of them is empty.
  e[0]->setText((campo(1) + u' ' + campo(2)).trimmed());
  e[1]->setText(campo(3));
  e[2]->setText((campo(6) + u' ' + campo(4) + u' ' + campo(5)).trimmed());
  e[3]->setText(campo(71));
  e[4]->setText(campo(72));
  e[5]->setText(campo(73));
  e[6]->setText(campo(59));
  const QString cf = campo(10);
  const QString iva = campo(9);
  // With both codes present the field reads "ABC - P.IVA 123". With just one, the join leaves that
  // code alone, without the prefix.
  e[7]->setText((!cf.trimmed().isEmpty() && !iva.trimmed().isEmpty()
                     ? cf + QStringLiteral(" - P.IVA ") + iva
                     : cf + iva)
                    .trimmed());
  // E-mail and internal code belong to holder 1; filling a traveller must not replace them.
  if (cliente == 0) {
    Edit23_Mail->setText(campo(30));
    Label_CodInt->setText(QString::number(elemento->CodiceInt));
  }
}

void TFormProposte::RicercaClienteClick(int cliente) {
  RecArchivio* a = ArchivioClienti;
  if (!a) return;
  // When the search gives no choice the holder keeps the data already there.
  if (!RicercaElementi(a, QStringLiteral("Cliente"), true, false, true, false, false, true)) return;
  // The chosen customer is taken from the archive's current element after the search.
  RiempiCliente(cliente, a->PElemtr);
}

void TFormProposte::BitBtn_RipDestClick() {
  RecArchivio* a = ArchivioClienti;
  if (!a) return;
  // Makes the document's counterpart the archive's current element too, as a search would.
  a->PElemtr = ElementoControparte;
  // A null counterpart is stopped by the check in RiempiCliente, and the fields stay unchanged.
  RiempiCliente(0, ElementoControparte);
}

void TFormProposte::BitBtn_RifOrdClick() {
  // Replaces the first description line; the second one is not touched.
  Edit13->setText(TestoRiferimentoOrdine);
}

void TFormProposte::PaginaSuccessiva(bool avanti) {
  // The print page is left out of the sequence and is reached by its tab.
  const std::array<QWidget*, 8> ordine = {TabSheet_Rif,   TabSheet_Cl[0], TabSheet_Cl[1],
                                          TabSheet_Cl[2], TabSheet_Cl[3], TabSheet_Prop,
                                          TabSheet_Imp,   TabSheet_Pag};
  // find gives the position of the page in front, or 8 when that page is not in the list.
  const int attuale = static_cast<int>(
      std::find(ordine.begin(), ordine.end(), PageControl1->currentWidget()) - ordine.begin());
  const int prossima = attuale + (avanti ? 1 : -1);
  // Going back from position 0 gives -1 and going forward from 7 gives 8; in both cases, and on
  // the print page, nothing happens.
  if (attuale >= static_cast<int>(ordine.size()) || prossima < 0 ||
      prossima >= static_cast<int>(ordine.size()))
    return;
  PageControl1->setCurrentWidget(ordine[static_cast<std::size_t>(prossima)]);
}

void TFormProposte::closeEvent(QCloseEvent* evento) {
  // Unlocks when the window is closed by its frame as well, without waiting for the destructor.
  SbloccaContratto();
  FinestraModale::closeEvent(evento);
}

void TFormProposte::ImpostaTitoliTabelle(bool predefiniti) {
  ImpostaTitoliTabelleContratto(*this, predefiniti);
}

// --- Entry.

void ApriContratto(int modo, const QString& righe, const QString& scadenze, const QString& ordine,
                   ELEM* controparte, int numero, int anno) {
  // The window works on a contract of its own and prints a document of its own (a quote's,
  // DocumentoContratto): the document being edited keeps its type and header.
  TFormProposte f;
  // ordine packs two fields, the payment text and then the order reference; each call takes one
  // off the front.
  QString resto = ordine;
  f.TestoPagamento = CampoSuccessivoPulito(resto);
  f.TestoRiferimentoOrdine = CampoSuccessivoPulito(resto);
  f.ListaProdotti = righe.trimmed();
  f.ListaScadenze = scadenze.trimmed();
  // The window keeps the pointer and does not copy the customer, so the caller must keep it alive
  // until this function returns.
  f.ElementoControparte = controparte;
  // Mode 0 opens the contract for viewing; other values go on to ask for the lock.
  const bool modificabile = modo != 0;

  // The buttons that bring data over from the document are offered only if the document supplied
  // something to bring.
  f.BitBtn_RipArtc->setVisible(!f.ListaProdotti.isEmpty());
  f.BitBtn_RipScad->setVisible(f.ListaScadenze.length() > 12);
  f.BitBtn_RifOrd->setVisible(!f.TestoRiferimentoOrdine.isEmpty());
  f.CheckBox_Esci->setChecked(true);

  const double oggi = std::floor(DataLavoro());
  // Starts from the window's own content, so the captions that the constructor loaded are kept.
  DatiContratto iniziale = f.LeggiDati();
  // The reference date is the one that counts here: the reset inside the load takes it from the
  // picker, so a contract without a file starts with the working day.
  iniziale.DataRif = iniziale.DataConferma = iniziale.DataDal = iniziale.DataAl = oggi;
  iniziale.NumProtocollo = numero;
  // A year of 0 or less means the working year.
  iniziale.AnnoContratto = anno <= 0 ? AnnoLavoro : anno;
  // Goes through MostraDati so that setting number and year does not trigger NumeroAnnoCambiato.
  f.MostraDati(iniziale);
  // Hidden at first; it appears when the user changes the number or the year.
  f.SpeedButton1->setVisible(false);
  f.BitBtn18_Apri->setVisible(!modificabile);
  f.PageControl1->setCurrentWidget(f.TabSheet_Rif);

  // Calls the button's handler directly, so the first opening follows the same path as a later
  // click.
  f.BitBtn18_ApriClick();
  // After the load, because the handler above ends in Visualizza. If another station holds the
  // lock, the window simply stays there.
  if (modificabile) f.BitBtn_ModClick();
  platform::MostraModale(f);
  // The modal call has returned, so the contract is released before anything else runs; the
  // destructor then finds no lock to release.
  f.SbloccaContratto();
}

}  // namespace qo
