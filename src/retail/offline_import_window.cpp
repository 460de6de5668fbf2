/*
 * Shows the files found in the off-line folder and collects what the person wants imported.
 * CompilaElenchi fills the lists and derives ticks and pages from their content, and
 * CompilaOpzioni loads the shared import options into the second page. Until the window is left,
 * the controls themselves hold the choice; Scelta and LeggiOpzioni then read it back. No import
 * happens here: BitBtn1Click stores the options, sets importa_ and closes, leaving Importa and
 * Scelta for the caller to read.
 */
#include "retail/offline_import_window.h"

#include "documents/types/document_types.h"
#include "einvoice/import/document_import.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

namespace qo {

namespace {

void RiempiListaOffLine(QListWidget& lista, const QStringList& nomi) {
  lista.clear();
  lista.addItems(nomi);
}

// Walks the rows from top to bottom, so a list filled by RiempiListaOffLine comes back with the
// same names in the same order. An empty list gives an empty result.
QStringList VociListaOffLine(const QListWidget& lista) {
  QStringList voci;
  for (int i = 0; i < lista.count(); ++i) voci << lista.item(i)->text();
  return voci;
}

}  // namespace

// Builds both pages with the document ticks and tabs still untitled and the options unset.
// CompilaElenchi and CompilaOpzioni have to run before the window has anything to show.
TFormOffLine::TFormOffLine(QWidget* genitore)
    : FinestraModale(genitore, "FormOffLine",
                     QStringLiteral("Dati da importare creati con il funzionamento in off-line")) {
  using platform::CreaControllo;
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("&Importa"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("&Chiudi"));
  Button_Apri = CreaControllo<QPushButton>(this, "Button_Apri", QStringLiteral("&Apri"));
  Button_Ricarica =
      CreaControllo<QPushButton>(this, "Button_Ricarica", QStringLiteral("&Ricarica"));
  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Panel1"));
  pannello->setLayout(
      platform::LayoutRiga({BitBtn1, Button_Apri, Button_Ricarica, platform::Elastico{}, BitBtn2}));
  ImpostaPannello(pannello);

  PageControl2 = CreaControllo<QTabWidget>(this, "PageControl2");
  TabSheet8 = CreaControllo<QWidget>(PageControl2, "TabSheet8");
  TabSheet9 = CreaControllo<QWidget>(PageControl2, "TabSheet9");
  PageControl2->addTab(TabSheet8, QStringLiteral("&Dati"));
  PageControl2->addTab(TabSheet9, QStringLiteral("&Parametri"));

  // Page "Dati": the ticks, the sales list and the document lists.
  GroupBox1 = CreaControllo<QGroupBox>(
      TabSheet8, "GroupBox1",
      QStringLiteral(" Dati da importare creati con il funzionamento in off-line del programma  "));
  CheckBox0 = CreaControllo<QCheckBox>(GroupBox1, "CheckBox0",
                                       QStringLiteral("Movimenti della \"Vendita al dettaglio\""));
  auto* colonnaTipi = platform::LayoutColonna({CheckBox0});
  for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo) {
    // Array index and object name carry the same document type number. CheckBox0 and CheckBox9 are
    // fixed controls, so a ninth type would produce a second control named CheckBox9.
    const QByteArray nome = "CheckBox" + QByteArray::number(tipo);
    CheckBoxDoc[tipo] = CreaControllo<QCheckBox>(GroupBox1, nome.constData(), QString());
    colonnaTipi->addWidget(CheckBoxDoc[tipo]);
  }
  colonnaTipi->addStretch();
  GroupBox1->setLayout(colonnaTipi);

  GroupBox2 = CreaControllo<QGroupBox>(TabSheet8, "GroupBox2",
                                       QStringLiteral(" Vendite al dettaglio create in off-line "));
  ListBox_VD = CreaControllo<QListWidget>(GroupBox2, "ListBox_VD");
  platform::LayoutFinestra(GroupBox2, {ListBox_VD});

  GroupBox3 = CreaControllo<QGroupBox>(TabSheet8, "GroupBox3",
                                       QStringLiteral(" Documenti creati in off-line "));
  PageControl1 = CreaControllo<QTabWidget>(GroupBox3, "PageControl1");
  for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo) {
    // The inner pages become TabSheet1 to TabSheet7, just below the outer pages TabSheet8 and
    // TabSheet9. An eighth document type would repeat an outer page's name.
    const QByteArray pagina = "TabSheet" + QByteArray::number(tipo);
    const QByteArray lista = "ListBox_Doc" + QByteArray::number(tipo);
    TabSheetDoc[tipo] = CreaControllo<QWidget>(PageControl1, pagina.constData());
    ListBox_Doc[tipo] = CreaControllo<QListWidget>(TabSheetDoc[tipo], lista.constData());
    platform::LayoutFinestra(TabSheetDoc[tipo], {ListBox_Doc[tipo]});
    // Pages are added in type order without a gap, so type 1 sits at tab index 0 and type 7 at
    // index 6. CompilaElenchi relies on this when it addresses tabs with tipo - 1.
    PageControl1->addTab(TabSheetDoc[tipo], QString());
  }
  platform::LayoutFinestra(GroupBox3, {PageControl1});
  platform::LayoutFinestra(
      TabSheet8,
      {platform::LayoutRiga({GroupBox1, platform::LayoutColonna({GroupBox2, GroupBox3})})});

  // Page "Parametri": the options of the document import.
  CheckBox9 = CreaControllo<QCheckBox>(
      TabSheet9, "CheckBox9", QStringLiteral("Inserire i nuovi Clienti in modo automatico"));
  RadioGroup3 = new platform::GruppoRadio(
      TabSheet9, "RadioGroup3", QStringLiteral(" Operazioni da fare sul file dopo l’importazione "),
      {QStringLiteral("Default"), QStringLiteral("Cancellare il file "),
       QStringLiteral("Chiedi prima conferma se cancellare"),
       QStringLiteral("Spostarlo nella cartella \"Archivio Storico\"")});
  RadioGroup4 = new platform::GruppoRadio(
      TabSheet9, "RadioGroup4", QStringLiteral(" Controlla i documenti duplicati ... "),
      {QStringLiteral("Si, con conferma"), QStringLiteral("No, importa sempre"),
       QStringLiteral("Si, escludendo i duplicati")});
  RadioGroup5 = new platform::GruppoRadio(
      TabSheet9, "RadioGroup5", QStringLiteral(" Dopo l'importazione visualizza ..."),
      {QStringLiteral("il documento"), QStringLiteral("un messaggio"), QStringLiteral("niente")},
      3);
  platform::LayoutFinestra(
      TabSheet9, {CheckBox9, RadioGroup3, RadioGroup4, RadioGroup5, platform::Elastico{}});

  platform::LayoutFinestra(this, {pannello, PageControl2});
  resize(820, 560);
  MantieniGeometria();

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Apri, &QPushButton::clicked, this, [this] { Button_ApriClick(); });
  connect(Button_Ricarica, &QPushButton::clicked, this, [this] { Button_RicaricaClick(); });
}

// Ticks follow from the lists alone: the tick flags carried in the argument are not read. Old rows
// are cleared first, so a second call replaces what was shown and also resets ticks the person had
// changed.
void TFormOffLine::CompilaElenchi(const ElenchiOffLine& elenchi) {
  trovato_ = false;
  RiempiListaOffLine(*ListBox_VD, elenchi.vendite);
  const bool vendite = !elenchi.vendite.isEmpty();
  // The tick of an empty list is hidden and also cleared. Scelta reads hidden ticks too, so
  // clearing keeps a type without files from coming back as chosen.
  CheckBox0->setVisible(vendite);
  CheckBox0->setChecked(vendite);
  trovato_ = vendite;
  for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo) {
    const QStringList& nomi = elenchi.documenti[tipo];
    RiempiListaOffLine(*ListBox_Doc[tipo], nomi);
    const bool presenti = !nomi.isEmpty();
    CheckBoxDoc[tipo]->setVisible(presenti);
    CheckBoxDoc[tipo]->setChecked(presenti);
    PageControl1->setTabVisible(tipo - 1, presenti);
    // Titles are looked up just for types that have files. The others keep whatever text they had,
    // which does not show because their tick and tab are hidden.
    if (presenti) {
      const QString titolo = TitoloArchivioDoc(tipo);
      CheckBoxDoc[tipo]->setText(titolo);
      PageControl1->setTabText(tipo - 1, titolo);
      trovato_ = true;
    }
  }
}

// Covers hidden types as well: they come back with an empty list and no tick. The result therefore
// has the same layout as the argument of CompilaElenchi, with index 0 of both arrays left at its
// default.
ElenchiOffLine TFormOffLine::Scelta() const {
  ElenchiOffLine e;
  e.vendite = VociListaOffLine(*ListBox_VD);
  e.venditeScelte = CheckBox0->isChecked();
  for (int tipo = 1; tipo <= NumeroTipiOffLine; ++tipo) {
    e.documenti[tipo] = VociListaOffLine(*ListBox_Doc[tipo]);
    e.documentiScelti[tipo] = CheckBoxDoc[tipo]->isChecked();
  }
  return e;
}

void TFormOffLine::MostraRicarica(bool mostra) {
  Button_Ricarica->setVisible(mostra);
}

void TFormOffLine::PrefissaCaption() {
  // The current title is the input and is then replaced, so a second call would hand
  // PrefissoCaption a title it has already worked on.
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
}

void TFormOffLine::CompilaOpzioni() {
  RadioGroup5->ImpostaItemIndex(OpzioneVisualizzaImport);
  CheckBox9->setChecked(NuoviClientiImportOk);
  RadioGroup3->ImpostaItemIndex(OpzioneFileImport);
  RadioGroup4->ImpostaItemIndex(OpzioneDuplicatiImport);
}

// Can be const because it writes the shared import options and no member. A radio group that
// reports a negative index, meaning no choice, is stored as option 0.
void TFormOffLine::LeggiOpzioni() const {
  OpzioneVisualizzaImport = std::max(0, RadioGroup5->ItemIndex());
  NuoviClientiImportOk = CheckBox9->isChecked();
  OpzioneFileImport = std::max(0, RadioGroup3->ItemIndex());
  OpzioneDuplicatiImport = std::max(0, RadioGroup4->ItemIndex());
}

void TFormOffLine::MostraPaginaDati() {
  PageControl2->setCurrentWidget(TabSheet8);
}

// The options are stored and importa_ is set before accept, so both are ready when the modal call
// returns. Leaving with BitBtn2 goes straight to reject and touches neither.
void TFormOffLine::BitBtn1Click() {
  importa_ = true;
  LeggiOpzioni();
  accept();
}

void TFormOffLine::Button_ApriClick() {
  Button_Ricarica->setVisible(true);
}

void TFormOffLine::Button_RicaricaClick() {}

}  // namespace qo
