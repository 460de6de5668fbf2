/*
 * Shows the records of a registry in a grid, lets the user choose, order and sort the columns, and
 * prints the result or writes it to a text file. The constructor loads the saved settings, shapes
 * the grid and fills it through RiempiGriglia, which keeps a source copy from which ApplicaOrdine
 * rebuilds the custom column order. Column ticks travel as a string with one position per shown
 * column, and colonneCampi_ tells which registry field each column holds. Printing and exporting
 * read the grid as displayed. StampaAnagrafica runs the window and remembers the ticks when it
 * closes.
 */
#include "printing/listing/registry_listing_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/registry_printing.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/record_panel_services.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

// Fallback ticks for registries that have no last-used value of their own. It lives outside the
// window, so it survives from one opening to the next.
QString SelezioneColonneAltroAnag;

// Clears just the fallback. The selections that StAnagSelezione finds in the last-used values stay
// as they are.
void AzzeraStatoStampaAnagrafica() {
  SelezioneColonneAltroAnag.clear();
}

namespace {

using platform::CreaControllo;

// The last-used value that keeps the column selection of a listing; null for a registry of
// another kind, which keeps the one last used in the window.
QString* StAnagSelezione(const RecArchivio* archivio, int tipo) {
  // This test precedes the null check, so listings 1 to 3 share the article selection whatever the
  // registry, even a null one. ArchivioContatti is then recognised by pointer before its TipoArc7
  // is looked at.
  if (tipo >= 1 && tipo <= 3) return &StampaArticoliHtml;
  if (archivio == nullptr) return nullptr;
  if (archivio == ArchivioContatti) return &StampaElementiHtml;
  switch (archivio->TipoArc7) {
    case AArticoli78:
      return &StampaArticoliHtml;
    case AClienti7:
      return &StampaClientiHtml;
    case AFornitori7:
      return &StampaFornitoriHtml;
    default:
      return nullptr;
  }
}

// A label that tells its clicks.
class StAnagEtichettaCliccabile : public QLabel {
 public:
  using QLabel::QLabel;
  // Run after the label's own handling of a press, with whichever mouse button; while it is empty
  // the press has no further effect.
  std::function<void()> Cliccata;

 protected:
  void mousePressEvent(QMouseEvent* evento) override {
    QLabel::mousePressEvent(evento);
    if (Cliccata) Cliccata();
  }
};

// Signals are not blocked here, so on a list wired to itemChanged each item whose state really
// changes runs that handler.
void StAnagSpuntaTutti(QListWidget* l, bool sì) {
  for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

// Returns a copy of the flags, so the caller can edit them without touching the stored value;
// MemorizzaSelezioneColonneAnag is the way to store them.
QString SelezioneColonneAnag(const RecArchivio* archivio, int tipo) {
  const QString* s = StAnagSelezione(archivio, tipo);
  return s != nullptr ? *s : SelezioneColonneAltroAnag;
}

// The fallback is overwritten even when the registry has its own slot. A registry without one
// therefore opens with the ticks of whichever listing was stored last.
void MemorizzaSelezioneColonneAnag(const RecArchivio* archivio, int tipo, const QString& flags) {
  if (QString* s = StAnagSelezione(archivio, tipo)) *s = flags;
  SelezioneColonneAltroAnag = flags;
}

// Listings 1 to 4 put the plural name of the registry's elements before a fixed ending; other
// values give a fixed title in which that name plays no part.
QString CaptionStAnag(const RecArchivio* archivio, int tipo) {
  const QString plurale = NomeElementiArchivio(archivio);
  switch (tipo) {
    case 1:
      return plurale + QStringLiteral(" Sottoscorta");
    case 2:
      return plurale + QStringLiteral(" con Distinta Base");
    case 3:
      return plurale + QStringLiteral(" con che hanno un Listino Personalizzato");
    case 4:
      return plurale + QStringLiteral(" in Scadenza");
    default:
      return QStringLiteral("Stampa Anagrafica");
  }
}

// The listing type decides first and the kind of registry only for types outside 1 to 4. An empty
// result means that there is no help page, and the constructor then hides the Help button.
QString HelpStAnag(const RecArchivio* archivio, int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("anagrafica\\sottoscorta.html");
    case 2:
      return QStringLiteral("magazzino\\stampa_art_distintabase.html");
    case 3:
      return QStringLiteral("magazzino\\stampa_listino_pers.html");
    case 4:
      return QString();
    default:
      break;
  }
  // A null registry is treated as APersonale78, which has no case here and so ends on the general
  // page for elements.
  switch (archivio != nullptr ? archivio->TipoArc7 : APersonale78) {
    case AArticoli78:
      return QStringLiteral("anagrafica\\stampa_articoli.html");
    case AClienti7:
      return QStringLiteral("anagrafica\\stampa_clienti.html");
    case AFornitori7:
      return QStringLiteral("anagrafica\\stampa_fornitori.html");
    default:
      return QStringLiteral("anagrafica\\stampa_elementi.html");
  }
}

// The handlers are connected before the opening values are set, so some of them already run during
// construction and must cope with a grid that is not yet filled. The registry pointer is kept and
// must stay valid as long as the window; it cannot be null, since its fields are read for the
// headings.
TFormStAnag::TFormStAnag(RecArchivio* archivio, int tipo, QWidget* genitore)
    : FinestraModale(genitore, "TFormStAnag", QStringLiteral("Stampa Anagrafica")),
      archivio_(archivio),
      tipo_(tipo) {
  MantieniGeometria();
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  TabSheet_Parametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Parametri");
  TabSheet_Esporta = CreaControllo<QWidget>(PageControl1, "TabSheet_Esporta");
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati"));
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri"));
  PageControl1->addTab(TabSheet_Esporta, QStringLiteral("Esporta su File"));

  StringGrid1 = new platform::Griglia(TabSheet_Dati, "StringGrid1", 2, 2, 1, 1);
  ImpostaAspettoGriglia(*StringGrid1);
  Label_NumEl = CreaControllo<QLabel>(TabSheet_Dati, "Label_NumEl");
  platform::LayoutFinestra(TabSheet_Dati, {Label_NumEl, StringGrid1});

  // The local pointer keeps the derived type, through which the click handler is set further down.
  auto* colonna = new StAnagEtichettaCliccabile(QStringLiteral("Colonne da Stampare"), this);
  colonna->setObjectName(QStringLiteral("Label_Col"));
  Label_Col = colonna;
  CheckListBox1 = CreaControllo<QListWidget>(this, "CheckListBox1");
  Label_Stampa = CreaControllo<QLabel>(this, "Label_Stampa");
  Label_Stampa->setWordWrap(true);
  Label_Nsel = CreaControllo<QLabel>(this, "Label_Nsel");
  Button_Sel = CreaControllo<QPushButton>(this, "Button_Sel", QStringLiteral("Seleziona"));
  Button_Desel = CreaControllo<QPushButton>(this, "Button_Desel", QStringLiteral("Deseleziona"));

  // "Parametri".
  QWidget* p = TabSheet_Parametri;
  RadioGroup_Cat = new platform::GruppoRadio(p, "RadioGroup_Cat",
                                             QStringLiteral("Nei campi con Tabella visualizzare"));
  // The position of an entry is the value stored in categorie, so a reordering would change the
  // meaning of settings already saved. The same holds for the other radio groups.
  RadioGroup_Cat->ImpostaVoci({QStringLiteral("solo il Valore"),
                               QStringLiteral("il Valore più il Commento"),
                               QStringLiteral("solo il Commento")});
  RadioGroup5_Nm = new platform::GruppoRadio(p, "RadioGroup5_Nm",
                                             QStringLiteral("Trasformare i campi Numerici"));
  RadioGroup5_Nm->ImpostaVoci({QStringLiteral("no"),
                               QStringLiteral("si, con la sola virgola per i decimali"),
                               QStringLiteral("si, con il solo punto per i decimali")});
  Button_Rivis = CreaControllo<QPushButton>(p, "Button_Rivis", QStringLiteral("Rivisualizza"));
  Button_Rivis->setToolTip(QStringLiteral("Ricarica e visualizza il riepilogo aggiornato"));
  CheckBox_Tab = CreaControllo<QCheckBox>(p, "CheckBox_Tab", QStringLiteral("Stampa Tabellare"));
  GroupBox_Testo = CreaControllo<QWidget>(p, "GroupBox_Testo");
  SpinEdit_Car = platform::CreaCasellaNumero(GroupBox_Testo, "SpinEdit_Car", 4, 99);
  SpinEdit_Int = platform::CreaCasellaNumero(GroupBox_Testo, "SpinEdit_Int", 1, 1000);
  CheckBox1 = CreaControllo<QCheckBox>(GroupBox_Testo, "CheckBox1",
                                       QStringLiteral("descrizione campi intera"));
  platform::LayoutFinestra(
      GroupBox_Testo,
      {new QLabel(QStringLiteral("Parametri stampa Testo -> Word"), GroupBox_Testo),
       platform::LayoutModulo(
           {{new QLabel(QStringLiteral("carattere"), GroupBox_Testo), SpinEdit_Car},
            {new QLabel(QStringLiteral("interlinea"), GroupBox_Testo), SpinEdit_Int}}),
       CheckBox1});
  CheckBox_Ord = CreaControllo<QCheckBox>(
      p, "CheckBox_Ord", QStringLiteral("Utilizza l’ordine personalizzato delle colonne"));
  Panel_Ordine = CreaControllo<QWidget>(p, "Panel_Ordine");
  StringGrid_ClOrd = new platform::Griglia(Panel_Ordine, "StringGrid_ClOrd", 2, 2, 1, 0);
  ImpostaAspettoGriglia(*StringGrid_ClOrd);
  StringGrid_ClOrd->ImpostaSelezioneRiga(true);
  Button_Su = CreaControllo<QPushButton>(Panel_Ordine, "Button_Su", QStringLiteral("Su"));
  Button_Giu = CreaControllo<QPushButton>(Panel_Ordine, "Button_Giu", QStringLiteral("Giù"));
  Button_Default =
      CreaControllo<QPushButton>(Panel_Ordine, "Button_Default", QStringLiteral("Default"));
  Button_RivisOrd =
      CreaControllo<QPushButton>(Panel_Ordine, "Button_RivisOrd", QStringLiteral("Rivisualizza"));
  platform::LayoutFinestra(
      Panel_Ordine,
      {platform::LayoutRiga(
          {StringGrid_ClOrd, platform::LayoutColonna({Button_Su, Button_Giu, Button_Default,
                                                      Button_RivisOrd, platform::Elastico{}})})});
  Button_SalvaPar =
      CreaControllo<QPushButton>(p, "Button_SalvaPar", QStringLiteral("Salva Parametri"));
  platform::LayoutFinestra(
      p, {platform::LayoutRiga(
             {platform::LayoutColonna({RadioGroup_Cat, RadioGroup5_Nm, Button_Rivis, CheckBox_Tab,
                                       GroupBox_Testo, Button_SalvaPar, platform::Elastico{}}),
              platform::LayoutColonna({CheckBox_Ord, Panel_Ordine})})});

  // "Esporta su File".
  QWidget* e = TabSheet_Esporta;
  Edit1 = CreaControllo<QLineEdit>(e, "Edit1");
  Button1 = CreaControllo<QPushButton>(e, "Button1", QStringLiteral("Sfoglia ..."));
  RadioGroup1_Tp = new platform::GruppoRadio(e, "RadioGroup1_Tp", QString());
  // Index 0 is the delimited form and 1 the fixed-width one. AggiornaPaginaEsporta and
  // BitBtn6Click compare against these numbers.
  RadioGroup1_Tp->ImpostaVoci(
      {QStringLiteral(
           "Delimitato. I campi sono separati con un carattere (virgola, tabulazione ecc.)"),
       QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")});
  RadioGroup2_Qu =
      new platform::GruppoRadio(e, "RadioGroup2_Qu", QStringLiteral(" Qualificatore di testo "));
  RadioGroup2_Qu->ImpostaVoci(
      {QStringLiteral("nessuno"), QStringLiteral("'"), QStringLiteral("\"")});
  RadioGroup3_Del =
      new platform::GruppoRadio(e, "RadioGroup3_Del", QStringLiteral(" Delimitatore di campo "));
  // AggiornaPaginaEsporta tests two positions of this list: 10, the "invio" entry, and 11,
  // "Altro", which opens the box for a free delimiter. An entry inserted before them would shift
  // both tests.
  RadioGroup3_Del->ImpostaVoci({QStringLiteral("niente"), QStringLiteral(",  virgola"),
                                QStringLiteral("tabulazione"), QStringLiteral(";  punto e virgola"),
                                QStringLiteral(":  due punti"), QStringLiteral("spazio"),
                                QStringLiteral("$  dollaro"), QStringLiteral("#  cancelletto"),
                                QStringLiteral("@  chiocciola"), QStringLiteral("|  barra vert."),
                                QStringLiteral("invio"), QStringLiteral("Altro")});
  RadioGroup3_Del->ImpostaColonne(3);
  Edit2 = CreaControllo<QLineEdit>(e, "Edit2");
  CheckBox2 =
      CreaControllo<QCheckBox>(e, "CheckBox2", QStringLiteral("Nomi campo nella prima riga"));
  CheckBox_MinCmp = CreaControllo<QCheckBox>(e, "CheckBox_MinCmp",
                                             QStringLiteral("Minimizzare la dim. dei campi"));
  CheckBox_riga = CreaControllo<QCheckBox>(e, "CheckBox_riga",
                                           QStringLiteral("Tutti gli  elementi su un unica riga"));
  CheckBox_ExpStd = CreaControllo<QCheckBox>(e, "CheckBox_ExpStd",
                                             QStringLiteral("Esportazione Standard (excel)"));
  BitBtn6 = CreaControllo<QPushButton>(e, "BitBtn6", QStringLiteral("Stampa su file"));
  Button_SalvaPar2 =
      CreaControllo<QPushButton>(e, "Button_SalvaPar2", QStringLiteral("Salva Parametri"));
  platform::LayoutFinestra(
      e, {new QLabel(QStringLiteral("File di testo che dovrà contenere i dati esportati"), e),
          platform::LayoutRiga({Edit1, Button1}), CheckBox_ExpStd, RadioGroup1_Tp,
          platform::LayoutRiga({RadioGroup2_Qu, platform::LayoutColonna({RadioGroup3_Del, Edit2})}),
          CheckBox2, CheckBox_MinCmp, CheckBox_riga,
          platform::LayoutRiga({BitBtn6, Button_SalvaPar2, platform::Elastico{}}),
          platform::Elastico{}});

  // Buttons.
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Fine = CreaControllo<QPushButton>(this, "BitBtn_Fine", QStringLiteral("Fine"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  BitBtn_Moduli = CreaControllo<QPushButton>(this, "BitBtn_Moduli", QStringLiteral("Moduli"));
  BitBtn_Moduli->setToolTip(QStringLiteral("Consente la stampa su moduli"));
  BitBtn_Etichette =
      CreaControllo<QPushButton>(this, "BitBtn_Etichette", QStringLiteral("Etichette"));
  BitBtn_Etichette->setToolTip(QStringLiteral("Consente la stampa sulle etichette"));
  BitBtn_Lettere = CreaControllo<QPushButton>(this, "BitBtn_Lettere", QStringLiteral("Lettere"));
  BitBtn_Ordina = CreaControllo<QPushButton>(this, "BitBtn_Ordina", QStringLiteral("Ordina"));
  BitBtn_Ordina->setToolTip(
      QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("<->"));
  Button_OptCol->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));

  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn_Ordina, Button_OptCol, BitBtn_Moduli, BitBtn_Etichette, BitBtn_Lettere,
       platform::Elastico{}, BitBtn_Help, BitBtn_Stampa, BitBtn_Fine}));
  ImpostaPannello(pannello);
  auto* destra = Contenitore(platform::LayoutColonna(
      {Label_Col, CheckListBox1, platform::LayoutRiga({Button_Sel, Button_Desel}), Label_Nsel,
       Label_Stampa}));
  destra->setMaximumWidth(260);
  platform::LayoutFinestra(this, {platform::LayoutRiga({PageControl1, destra}), pannello});
  resize(1100, 680);

  // Handlers.
  connect(BitBtn_Fine, &QPushButton::clicked, this, &QDialog::accept);
  StringGrid1->horizontalHeader()->setSectionsMovable(true);
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int da, int a) {
            // The header only shows the move: it is put back and the data moved instead, so
            // that every reader of the grid sees the columns in their new places.
            {
              // Putting the section back is itself a move and would emit sectionMoved again,
              // entering this handler a second time; the blocker prevents that.
              const QSignalBlocker blocco(StringGrid1->horizontalHeader());
              StringGrid1->horizontalHeader()->moveSection(a, da);
            }
            // A move from or onto the number column is refused inside SpostaColonnaGriglia, so in
            // that case the header just springs back and the data stay put.
            SpostaColonnaGriglia(StringGrid1->Modello().ColonnaDaVista(da),
                                 StringGrid1->Modello().ColonnaDaVista(a));
          });
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [this] { ApriHelp(HelpStAnag(archivio_, tipo_)); });
  BitBtn_Help->setVisible(!HelpStAnag(archivio, tipo).isEmpty());
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { BitBtn_StampaClick(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(Button_Sel, &QPushButton::clicked, this, [this] {
    StAnagSpuntaTutti(CheckListBox1, true);
    AggiornaEtichetta();
  });
  connect(Button_Desel, &QPushButton::clicked, this, [this] {
    StAnagSpuntaTutti(CheckListBox1, false);
    AggiornaEtichetta();
  });
  // The first item decides for the whole list: if it is ticked all are cleared, otherwise all are
  // ticked. The count is checked first because item(0) is null in an empty list.
  colonna->Cliccata = [this] {
    if (CheckListBox1->count() == 0) return;
    StAnagSpuntaTutti(CheckListBox1, CheckListBox1->item(0)->checkState() != Qt::Checked);
    AggiornaEtichetta();
  };
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { AggiornaEtichetta(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { AggiornaEtichetta(); });
  connect(CheckBox_Tab, &QCheckBox::toggled, this, [this] { AggiornaPagine(); });
  // Toggling this shows or hides the order panel without moving columns; they move when
  // ApplicaOrdine or RiempiGriglia next runs.
  connect(CheckBox_Ord, &QCheckBox::toggled, this, [this] { AggiornaPagine(); });
  connect(RadioGroup_Cat, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPagine(); });
  connect(RadioGroup5_Nm, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPagine(); });
  connect(Button_Rivis, &QPushButton::clicked, this, [this] {
    RiempiGriglia();
    PageControl1->setCurrentWidget(TabSheet_Dati);
  });
  // Su, Giu and Default change only the rows of the order grid. This button is what carries that
  // order over to the data.
  connect(Button_RivisOrd, &QPushButton::clicked, this, [this] { ApplicaOrdine(); });
  connect(Button_Default, &QPushButton::clicked, this, [this] { CaricaOrdine(QString()); });
  connect(Button_Su, &QPushButton::clicked, this, [this] {
    SpostaRigaGriglia(*StringGrid_ClOrd, false);
    AggiornaPagine();
  });
  connect(Button_Giu, &QPushButton::clicked, this, [this] {
    SpostaRigaGriglia(*StringGrid_ClOrd, true);
    AggiornaPagine();
  });
  connect(StringGrid_ClOrd, &platform::Griglia::currentCellChanged, this,
          [this] { AggiornaPagine(); });
  connect(Button_SalvaPar, &QPushButton::clicked, this, [this] { SalvaParametri(); });
  connect(Button_SalvaPar2, &QPushButton::clicked, this, [this] { SalvaParametri(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Sfoglia(); });
  connect(BitBtn_Ordina, &QPushButton::clicked, this, [this] { Ordina(); });
  // Each click flips between the two width limits, 60 and 15. RiempiGriglia reads the same flag,
  // so the choice survives a refill. The std::min keeps the measured rows inside the grid and caps
  // their number in long listings.
  connect(Button_OptCol, &QPushButton::clicked, this, [this] {
    adattaColonne_ = !adattaColonne_;
    AdattaColonneGriglia(*StringGrid1, 0, StringGrid1->columnCount() - 1, 0,
                         std::min(StringGrid1->rowCount() - 1, RigheMisuraStampaAnag), -1,
                         adattaColonne_ ? 60 : 15, false);
  });
  connect(BitBtn_Moduli, &QPushButton::clicked, this, [this] { ApriCollegata(0); });
  connect(BitBtn_Etichette, &QPushButton::clicked, this, [this] { ApriCollegata(1); });
  connect(BitBtn_Lettere, &QPushButton::clicked, this, [this] { ApriCollegata(2); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { AggiornaPaginaEsporta(); });
  for (platform::GruppoRadio* g : {RadioGroup1_Tp, RadioGroup2_Qu, RadioGroup3_Del})
    connect(g, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPaginaEsporta(); });
  // The preset is laid over the current controls and written back to them. ImpostaControlli blocks
  // this box's signals, so the handler does not call itself. Clearing the box leaves the preset
  // values in place.
  connect(CheckBox_ExpStd, &QCheckBox::toggled, this, [this](bool sì) {
    if (sì) {
      ImpostazioniStAnag imp = LeggiControlli();
      ApplicaPresetStandard(imp);
      ImpostaControlli(imp);
    }
    AggiornaPaginaEsporta();
  });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { AggiornaPaginaEsporta(); });

  // Opening: the settings, the grid shaped and filled, the choices of the columns.
  percorsoParametri_ = PercorsoFileStAnag(archivio_, tipo_);
  LoadDatiStAnag(percorsoParametri_, imp_);
  // StampaAnagInterlinea carries the character size, which Stampa stores there from this same box.
  // A value of 0 or less gives 10, and the rest is held within 4 to 99, so 3 becomes 4.
  SpinEdit_Car->setValue(std::clamp(StampaAnagInterlinea > 0 ? StampaAnagInterlinea : 10, 4, 99));
  SpinEdit_Int->setValue(1);
  FormaGrigliaAnagrafica(*StringGrid1, archivio_);
  campiSorgente_.clear();
  // Field position of each column in source order. It is taken once, and RiempiGriglia and
  // ApplicaOrdine restart from it, while colonneCampi_ follows the columns as they move.
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    campiSorgente_ << PosizioneCampoColonnaAnag(archivio_, c);
  Label_NumEl->setText(QStringLiteral("N. elementi ") +
                       QString::number(StringGrid1->rowCount() - 1));
  // Done before the controls are set, because the export button stays hidden as long as the file
  // name is blank.
  if (imp_.nomeFile.trimmed().isEmpty()) imp_.nomeFile = NomeFileArchivioCap(archivio_);
  ImpostaControlli(imp_);
  CaricaOrdine(imp_.ordine);
  // The list must hold the remembered ticks before RiempiGriglia runs, because that method reads
  // them from the list and puts them back after filling. In the opposite order they would be lost.
  RicostruisciLista(SelezioneColonneAnag(archivio_, tipo_));
  RiempiGriglia();
  QString caption;
  PrefissoCaption(CaptionStAnag(archivio_, tipo_), caption);
  setWindowTitle(caption);
  PageControl1->setCurrentWidget(TabSheet_Dati);
  StringGrid1->setFocus();
}

// Writes every setting except the column order, which goes into the order grid through
// CaricaOrdine. The two refreshes at the end bring the visible controls into line even where no
// control changed value and so no signal was sent.
void TFormStAnag::ImpostaControlli(const ImpostazioniStAnag& imp) {
  Edit1->setText(imp.nomeFile);
  Edit2->setText(imp.altroDelimitatore);
  RadioGroup1_Tp->ImpostaItemIndex(imp.tipo);
  RadioGroup2_Qu->ImpostaItemIndex(imp.qualificatore);
  RadioGroup3_Del->ImpostaItemIndex(imp.delimitatore);
  CheckBox1->setChecked(imp.descrizioneIntera);
  CheckBox2->setChecked(imp.nomiCampi);
  CheckBox_Tab->setChecked(imp.tabellare);
  CheckBox_Ord->setChecked(imp.ordinePersonalizzato);
  CheckBox_MinCmp->setChecked(imp.minimizza);
  CheckBox_riga->setChecked(imp.unicaRiga);
  RadioGroup_Cat->ImpostaItemIndex(imp.categorie);
  RadioGroup5_Nm->ImpostaItemIndex(imp.numerici);
  {
    // Without the blocker a change to ticked would run the preset handler, which would overwrite
    // the values just set and call this method again.
    const QSignalBlocker blocco(CheckBox_ExpStd);
    CheckBox_ExpStd->setChecked(imp.standard);
  }
  AggiornaPaginaEsporta();
  AggiornaPagine();
}

// Inverse of ImpostaControlli, with the column order added from its grid. A group with a negative
// index counts as its first entry, except the delimiter, whose index is passed on unchanged. The
// character and line spacing boxes are not part of these settings.
ImpostazioniStAnag TFormStAnag::LeggiControlli() const {
  ImpostazioniStAnag imp;
  imp.nomeFile = Edit1->text().trimmed();
  imp.altroDelimitatore = Edit2->text();
  imp.tipo = std::max(RadioGroup1_Tp->ItemIndex(), 0);
  imp.qualificatore = std::max(RadioGroup2_Qu->ItemIndex(), 0);
  imp.delimitatore = RadioGroup3_Del->ItemIndex();
  imp.descrizioneIntera = CheckBox1->isChecked();
  imp.nomiCampi = CheckBox2->isChecked();
  imp.tabellare = CheckBox_Tab->isChecked();
  imp.ordinePersonalizzato = CheckBox_Ord->isChecked();
  imp.minimizza = CheckBox_MinCmp->isChecked();
  imp.unicaRiga = CheckBox_riga->isChecked();
  QList<int> ordine;
  // Row 0 holds the headings. A cell that is not a number reads as 0, as does the blank row that
  // CaricaOrdine leaves when there are no columns to order.
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r)
    ordine << StringGrid_ClOrd->Cella(1, r).trimmed().toInt();
  imp.ordine = TestoDaOrdineAnag(ordine);
  imp.categorie = std::max(RadioGroup_Cat->ItemIndex(), 0);
  imp.numerici = std::max(RadioGroup5_Nm->ItemIndex(), 0);
  imp.standard = CheckBox_ExpStd->isChecked();
  return imp;
}

QString TFormStAnag::SpunteColonne() const {
  return LeggiSpunteLista(*CheckListBox1);
}

// Blocking the signals replaces one label refresh per changed item with a single one at the end,
// when all the ticks are in place.
void TFormStAnag::ImpostaSpunteColonne(const QString& flags) {
  {
    const QSignalBlocker blocco(CheckListBox1);
    ImpostaSpunteLista(*CheckListBox1, flags);
  }
  AggiornaEtichetta();
}

// Item i stands for column i and takes its text from the heading in row 0, so the list has to be
// rebuilt whenever columns move. Items start ticked and the flags are laid over them afterwards.
// The list owns the items, and clear() deletes the previous ones.
void TFormStAnag::RicostruisciLista(const QString& flags) {
  {
    const QSignalBlocker blocco(CheckListBox1);
    CheckListBox1->clear();
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      auto* voce = new QListWidgetItem(StringGrid1->Cella(c, 0), CheckListBox1);
      voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      voce->setCheckState(Qt::Checked);
    }
  }
  ImpostaSpunteColonne(flags);
}

// Reloads the data with the chosen display options in source column order, then brings back the
// custom order if it is in use. The ticks are read first, since rebuilding the list destroys them.
void TFormStAnag::RiempiGriglia() {
  platform::CursoreAttesaGuardia attesa;
  const QString flags = SpunteColonne();
  // Remembers the options the grid is filled with; AggiornaPagine compares them with the controls
  // to decide whether a refill is worth offering.
  riempita_ = {std::max(RadioGroup_Cat->ItemIndex(), 0), std::max(RadioGroup5_Nm->ItemIndex(), 0)};
  // Every field goes into its source column under its own heading; the custom order is then
  // applied again from this fresh copy, so that the data always sit under their headings.
  const QStringList intestazione = [this] {
    QStringList t;
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
      t << (c == 0 ? QStringLiteral("N.")
                   : archivio_->DatiCampi[std::size_t(campiSorgente_.value(c))].NomeCampo);
    return t;
  }();
  StringGrid1->Modello().ImpostaRiga(0, intestazione);
  RiempiGrigliaAnagrafica(*StringGrid1, archivio_, riempita_);
  // The map and the copy must be taken while the grid is still in source order. Taken after
  // ApplicaOrdine, they would make the next ordering start from columns already moved.
  colonneCampi_ = campiSorgente_;
  copia_ = CopiaCelleGriglia(*StringGrid1);
  // Both branches end in a rebuilt list: ApplicaOrdine reads the ticks again by itself, the other
  // branch passes on those saved above.
  if (CheckBox_Ord->isChecked()) {
    ApplicaOrdine();
  } else {
    RicostruisciLista(flags);
  }
  AdattaColonneGriglia(*StringGrid1, 0, StringGrid1->columnCount() - 1, 0,
                       std::min(StringGrid1->rowCount() - 1, RigheMisuraStampaAnag), -1,
                       adattaColonne_ ? 60 : 15, false);
  AggiornaPagine();
}

// Fills the order grid from the stored text; the Default button passes an empty one. The data
// columns are not touched. The parsed list must have at least n entries, because each is read with
// at().
void TFormStAnag::CaricaOrdine(const QString& testo) {
  const int n = StringGrid1->columnCount() - 1;
  const QList<int> ordine = OrdineDaTestoAnag(testo, n);
  platform::AggiornamentoGriglia blocco(*StringGrid_ClOrd);
  // One heading row plus one row per column after the number column: 5 columns give n = 4 and 5
  // rows. With n = 0 the grid still keeps 2 rows, and the second is blanked below.
  StringGrid_ClOrd->setRowCount(std::max(n + 1, 2));
  StringGrid_ClOrd->ImpostaCella(0, 0, QStringLiteral("N."));
  StringGrid_ClOrd->ImpostaCella(1, 0, QStringLiteral("Colonna"));
  for (int i = 1; i <= n; ++i) {
    StringGrid_ClOrd->ImpostaCella(0, i, QString::number(i));
    StringGrid_ClOrd->ImpostaCella(1, i, QString::number(ordine.at(i - 1)));
  }
  if (n == 0) {
    StringGrid_ClOrd->ImpostaCella(0, 1, QString());
    StringGrid_ClOrd->ImpostaCella(1, 1, QString());
  }
}

// Works from the source copy and not from what the grid shows, so pressing the button twice gives
// the same result as once. It does nothing while the custom order is switched off.
void TFormStAnag::ApplicaOrdine() {
  if (!CheckBox_Ord->isChecked()) return;
  const QString flags = SpunteColonne();
  // A copy whose rows or columns no longer match the grid cannot be used to refill it, so it is
  // taken again from the present contents.
  if (copia_.size() != StringGrid1->rowCount() ||
      (!copia_.isEmpty() && copia_.front().size() != StringGrid1->columnCount()))
    copia_ = CopiaCelleGriglia(*StringGrid1);
  QList<int> ordine;
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r)
    ordine << StringGrid_ClOrd->Cella(1, r).trimmed().toInt();
  // The map goes back to source order first, because the ordering starts from source columns; it
  // is then handed over to be arranged along with them.
  colonneCampi_ = campiSorgente_;
  ApplicaOrdineColonne(*StringGrid1, copia_, ordine, &colonneCampi_);
  RicostruisciLista(flags);
}

// Moves one column together with its tick and its field position. From 1 to 3, columns N, A, B, C
// become N, B, C, A and flags wxyz become wyzx. Column 0 cannot take part. copia_ keeps the source
// order, so a later ApplicaOrdine or RiempiGriglia discards the dragged arrangement.
void TFormStAnag::SpostaColonnaGriglia(int da, int a) {
  const int colonne = StringGrid1->columnCount();
  if (da < 1 || a < 1 || da >= colonne || a >= colonne || da == a) return;
  QString flags = SpunteColonne();
  // remove followed by insert gives the same result as the move() used on the rows and on the map;
  // the three must agree or ticks and fields would belong to other columns.
  if (da < flags.size() && a < flags.size()) {
    const QChar c = flags.at(da);
    flags.remove(da, 1);
    flags.insert(a, c);
  }
  {
    platform::AggiornamentoGriglia blocco(*StringGrid1);
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
      QStringList riga;
      for (int c = 0; c < colonne; ++c) riga << StringGrid1->Cella(c, r);
      riga.move(da, a);
      StringGrid1->Modello().ImpostaRiga(r, riga);
    }
  }
  if (da < colonneCampi_.size() && a < colonneCampi_.size()) colonneCampi_.move(da, a);
  RicostruisciLista(flags);
}

// The summary, the count of chosen columns and the state of the print button come from one
// calculation, so they cannot disagree. It also depends on CheckBox1, which is why that box is
// connected here too.
void TFormStAnag::AggiornaEtichetta() {
  const EtichettaColonneAnag e =
      CalcolaEtichettaColonne(*StringGrid1, SpunteColonne(), CheckBox1->isChecked());
  Label_Stampa->setText(e.testo);
  Label_Nsel->setText(e.selezionate);
  BitBtn_Stampa->setEnabled(e.stampaAbilitata);
}

void TFormStAnag::AggiornaPagine() {
  GroupBox_Testo->setVisible(!CheckBox_Tab->isChecked());
  Panel_Ordine->setVisible(CheckBox_Ord->isChecked());
  const int riga = StringGrid_ClOrd->currentRow();
  // Row 0 is the heading, so the first movable row is 1. With 5 rows, Su works on rows 2 to 4 and
  // Giu on rows 1 to 3; with no current row, reported as -1, both are off.
  Button_Su->setEnabled(riga > 1);
  Button_Giu->setEnabled(riga >= 1 && riga < StringGrid_ClOrd->rowCount() - 1);
  const OpzioniVisualizzazioneAnag ora{std::max(RadioGroup_Cat->ItemIndex(), 0),
                                       std::max(RadioGroup5_Nm->ItemIndex(), 0)};
  // Offered only while the options differ from those of the last fill, so it disappears again once
  // RiempiGriglia has run.
  Button_Rivis->setVisible(!(ora == riempita_));
}

// The qualifier applies to the delimited form and the minimised width to the fixed one, while the
// standard export hides all the format choices. Hidden controls keep their values, and
// LeggiControlli still reads them.
void TFormStAnag::AggiornaPaginaEsporta() {
  const bool standard = CheckBox_ExpStd->isChecked();
  RadioGroup1_Tp->setVisible(!standard);
  RadioGroup2_Qu->setVisible(!standard && RadioGroup1_Tp->ItemIndex() == 0);
  RadioGroup3_Del->setVisible(!standard);
  CheckBox_MinCmp->setVisible(!standard && RadioGroup1_Tp->ItemIndex() == 1);
  Edit2->setVisible(!standard && RadioGroup3_Del->ItemIndex() == 11);
  CheckBox_riga->setVisible(!standard && RadioGroup3_Del->ItemIndex() != 10);
  BitBtn6->setVisible(!Edit1->text().trimmed().isEmpty());
}

// This is the only place where the settings file is written: closing the window or exporting does
// not save the parameters. The path was fixed at opening from the registry and the listing type.
void TFormStAnag::SalvaParametri() {
  imp_ = LeggiControlli();
  SaveDatiStAnag(percorsoParametri_, imp_);
}

void TFormStAnag::Sfoglia() {
  QString nome = Edit1->text().trimmed();
  // A name without a folder, for which path() gives ".", is proposed inside DirArchivi; one such
  // as sub/elenco is left as typed. Cancelling the dialog leaves the box unchanged.
  if (QFileInfo(nome).path() == QStringLiteral(".") || nome.isEmpty())
    nome = QDir(DirArchivi).filePath(nome);
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Esporta su File"), nome,
      QStringLiteral(
          "File Dati (*.txt *.csv);;File testo (*.txt);;File csv (*.csv);;Tutti i file (*)"));
  if (scelto.isEmpty()) return;
  Edit1->setText(ConEstensioneTxt(scelto));
}

void TFormStAnag::BitBtn6Click() {
  if (!ControllaAccesso(26, true, true)) return;
  const QString flags = SpunteColonne();
  // The preset is applied again because controls may have changed since the box was ticked, and
  // because ImpostaControlli can tick it from saved settings without running its handler.
  if (CheckBox_ExpStd->isChecked()) {
    ImpostazioniStAnag imp = LeggiControlli();
    ApplicaPresetStandard(imp);
    ImpostaControlli(imp);
  }
  const ImpostazioniStAnag imp = LeggiControlli();
  QString nome = ConEstensioneTxt(imp.nomeFile);
  if (nome.isEmpty()) return;
  // The box receives the name with its extension but without the folder added below, which serves
  // for the writing alone.
  Edit1->setText(nome);
  // A bare name goes into the exchange folder, as the file dialog starts there.
  if (QFileInfo(nome).isRelative())
    nome = QDir(DirScambio.isEmpty() ? DirArchivi : DirScambio).filePath(nome);
  // Field lengths in the order shown, found through colonneCampi_ so that they follow moved
  // columns. The number column, and a column whose position is outside 1 to Arita, get 0.
  QList<int> lunghezze;
  for (int c = 0; c < StringGrid1->columnCount(); ++c) {
    const int pos = colonneCampi_.value(c);
    lunghezze << (c > 0 && pos > 0 && pos <= archivio_->Arita
                      ? archivio_->DatiCampi[std::size_t(pos)].LunghCampo
                      : 0);
  }
  QString errore;
  bool scritto = false;
  {
    platform::CursoreAttesaGuardia attesa;
    // The whole text is composed before the file is written. The enclosing block ends the wait
    // cursor before a message is shown.
    const QString testo =
        TestoEsportazioneAnag(*StringGrid1, flags, imp, SpinEdit_Int->value(), lunghezze);
    scritto = ScriviEsportazioneAnag(nome, testo, errore);
  }
  // A failed write reports the file and the error and returns before the last-used export values
  // are changed.
  if (!scritto) {
    ControllaIOScrittura(QStringLiteral("BitBtn6Click"));
    MostraErrore(QStringLiteral("Errore nella scrittura del file: ") + nome + QStringLiteral(" (") +
                 errore + QLatin1Char(')'));
    return;
  }
  // The choices become the last-used ones of the text exports.
  EsportaRigaTestoOk = imp.tipo == 1;
  EsportaQualificatore = imp.qualificatore;
  EsportaDelimitatore = imp.delimitatore;
  EsportaNumerici = imp.numerici;
  EsportaNomiCampiOk = imp.nomiCampi;
  EsportaStandardOk = imp.standard;
  MostraTesto(QStringLiteral("Stampa su file terminata"));
}

void TFormStAnag::BitBtn_StampaClick() {
  Stampa();
}

// Prints as a table or as text, according to CheckBox_Tab, and lets the user pass from one form to
// the other. The ticks, the form and the text sizes left by the printing calls are brought back
// into the controls.
void TFormStAnag::Stampa() {
  InsiemeColonne testo;
  // Marks the columns whose field has NUMOK equal to 0. The number column is left out, and so is
  // whatever lies beyond the first 256 columns.
  for (int c = 0; c < StringGrid1->columnCount() && c < 256; ++c) {
    const int pos = colonneCampi_.value(c);
    if (c > 0 && pos > 0 && archivio_->DatiCampi[std::size_t(pos)].NUMOK == 0)
      testo.set(std::size_t(c));
  }
  const int ultima = StringGrid1->rowCount() - 1;
  StampaTabellareOk = CheckBox_Tab->isChecked();
  // StampaTabellareOk is shared with the printing code. If it differs from prima after a pass,
  // another pass prints in the other form; if it is unchanged the loop ends. Starting as true and
  // coming back false, for instance, leads into the text branch.
  for (;;) {
    const bool prima = StampaTabellareOk;
    QString maschera = SpunteColonne();
    if (StampaTabellareOk) {
      SalvaNoteStampa(0);
      QString titolo;
      PrefissoDataStampa(titolo);
      titolo += QStringLiteral("Anagrafica ") + TitoloArchivio(archivio_);
      StampaGriglia(TabellaDaGriglia(*StringGrid1), ultima, 0, 0, 0, -1, testo, InsiemeColonne(),
                    InsiemeColonne(), false, maschera, QStringLiteral("DsStAnag"), titolo,
                    QString(), false);
    } else {
      // The sizes are handed to the text preview through these shared values and read back after
      // it closes, clamped to the ranges of the two boxes.
      DimensioneCarattereTab = SpinEdit_Car->value();
      InterlineaTab = SpinEdit_Int->value();
      bool chiusa = false;
      // The text is composed anew on each turn, with the current maschera, until
      // MostraAnteprimaDati reports that the preview is closed.
      do {
        {
          platform::CursoreAttesaGuardia attesa;
          AzzeraAnteprimaTesto();
          QString titolo;
          PrefissoDataStampa(titolo);
          ScriviRigaAnteprima(titolo + windowTitle());
          ScriviRigaAnteprima();
          ScriviRigaAnteprima();
          AnteprimaGrigliaColonne(TabellaDaGriglia(*StringGrid1, ultima), 0,
                                  StringGrid1->columnCount() - 1, CheckBox1->isChecked() ? 0 : 1,
                                  ultima, 0, testo, InsiemeColonne(), InsiemeColonne(), false,
                                  maschera);
        }
        chiusa = MostraAnteprimaDati(TabellaDaGriglia(*StringGrid1, 0), 0,
                                     StringGrid1->columnCount() - 1, maschera, true);
      } while (!chiusa);
      SpinEdit_Car->setValue(std::clamp(DimensioneCarattereTab, 4, 99));
      SpinEdit_Int->setValue(std::clamp(InterlineaTab, 1, 1000));
      // Kept for the next opening, where the constructor reads it back as the character size.
      StampaAnagInterlinea = SpinEdit_Car->value();
    }
    // Written back before the loop can repeat, since the next pass starts by reading the ticks
    // from the list.
    ImpostaSpunteColonne(maschera);
    if (StampaTabellareOk == prima) break;
  }
  // Removed only after the loop, so the files remain available while the user changes form. A file
  // that does not exist merely makes remove return false.
  QFile::remove(PercorsoNoteStGraf(u'1'));
  QFile::remove(PercorsoNoteStGraf(u'2'));
  CheckBox_Tab->setChecked(StampaTabellareOk);
}

// Sorts the rows by the current column, then puts the source copy in the same row order; otherwise
// the next ApplicaOrdine would bring back the old one. With no current column, or on the number
// column, column 1 is used.
void TFormStAnag::Ordina() {
  const int colonna = std::max(StringGrid1->currentColumn(), 1);
  const int pos = colonneCampi_.value(colonna);
  const int numok = pos > 0 ? archivio_->DatiCampi[std::size_t(pos)].NUMOK : 0;
  const int ultima = StringGrid1->rowCount() - 1;
  if (ultima < 1) return;
  // Column 0 moves with its rows, so that the source copy can follow the new order.
  OrdinaGriglia(*StringGrid1, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                ultima, 2, numok == 1 ? 1 : 0, numok == 2 ? 1 : 0, false);
  QList<QStringList> copia = copia_;
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  for (int r = 1; r <= ultima; ++r) {
    // Column 0 still holds the number the row had before sorting. If row 1 now shows 3, copy row 1
    // takes old row 3. Reading from copia_ and writing to a second list avoids using rows already
    // replaced.
    const int origine = StringGrid1->Cella(0, r).toInt();
    if (origine >= 1 && origine < copia_.size() && r < copia.size()) copia[r] = copia_.at(origine);
    // Rows are numbered again from 1, in the grid and in the copy, because the next sort relies on
    // each number matching its row in copia_.
    StringGrid1->ImpostaCella(0, r, QString::number(r));
    if (r < copia.size() && !copia[r].isEmpty()) copia[r][0] = QString::number(r);
  }
  copia_ = copia;
}

void TFormStAnag::ApriCollegata(int quale) {
  // The current element is saved and put back afterwards, so whatever the opened function does to
  // PElemtr, the caller finds the registry where it was.
  ELEM* corrente = archivio_->PElemtr;
  switch (quale) {
    case 0:
      StampaModuloArchivio(archivio_, true, false);
      break;
    case 1:
      StampaEtichette(archivio_, true, false, nullptr, false, false, false);
      break;
    default:
      // The letters window is reached through a registered service; if none is set, the button
      // does nothing.
      if (ServiziPannelli().ApriLettereDocumenti)
        ServiziPannelli().ApriLettereDocumenti(archivio_, true, false, false, false, false);
      break;
  }
  archivio_->PElemtr = corrente;
}

// Entry point of the listing. It returns only when the window is closed, and the ticks are stored
// however it was closed. The window object is still alive at that moment, so its list can be read.
// A null registry opens nothing.
void StampaAnagrafica(RecArchivio* archivio, int tipo) {
  if (archivio == nullptr) return;
  TFormStAnag f(archivio, tipo);
  platform::MostraModale(f);
  MemorizzaSelezioneColonneAnag(archivio, tipo, f.SpunteColonne());
}

}  // namespace qo
