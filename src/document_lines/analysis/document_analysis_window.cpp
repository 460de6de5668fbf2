/*
 * Shows the cost analysis of a document's rows in a modal window and lets the user regroup it,
 * apply a price list and print it. The window holds its own copy of the rows; a change of option
 * or price list runs Calcola, which rebuilds the whole grid from that copy. AnalisiDocumento opens
 * the window on the current document and moves the copy back into it when a price list was
 * applied. Column widths are stored under the window's name and loaded when it is shown.
 */
#include "document_lines/analysis/document_analysis_window.h"

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/services/registry_services.h"
#include "registry/tables/grid_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace qo {

using platform::CreaControllo;

namespace {

const char* const NomeFinestra = "TFormAnlDtt";
constexpr int RigheIniziali = 101;

// Colours are kept as the settings keep them (blue, green, red bytes).
constexpr int BluScuro = 0x800000;
// Red is the lowest byte here, so 0x000080 is a half-strength red, while 0x800000 above is a
// half-strength blue.
constexpr int RossoScuro = 0x000080;
constexpr int Verde = 0x008000;
constexpr int RossoAnalisi = 0x0000FF;

}  // namespace

TFormAnlDtt::TFormAnlDtt(const RigheDocumento& righe, bool vendita, bool listiniAttivi,
                         QWidget* genitore)
    : FinestraModale(genitore, NomeFinestra, QStringLiteral("Analisi Documento")),
      Righe(righe),
      vendita_(vendita) {
  MantieniGeometria();
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", ColonneAnalisi, RigheIniziali, 0);
  CheckBox_Raggruppa = CreaControllo<QCheckBox>(this, "CheckBox_Raggruppa");
  CheckBox_Totali = CreaControllo<QCheckBox>(this, "CheckBox_Totali",
                                             QStringLiteral("CalcolaTotali"));
  // Set before the toggled connections below, so it does not start a calculation while the window
  // is half built; the constructor calls Calcola itself at its end.
  CheckBox_Totali->setChecked(true);
  CheckBox_ImportiZero = CreaControllo<QCheckBox>(this, "CheckBox_ImportiZero",
                                                  QStringLiteral("Analizza anche gli importi = 0"));
  Label_Listino = CreaControllo<QLabel>(this, "Label_Listino", QStringLiteral("Applica il Listino:"));
  // Addresses of the members, so that the loop can fill them in list order. The layout call
  // further down reads the members and must come after the loop.
  std::array<QPushButton**, 5> listini{&Label_Listino1, &Label_Listino2, &Label_Listino3,
                                       &Label_Listino4, &Label_Listino5};
  for (int n = 1; n <= 5; ++n) {
    const QByteArray nome = "Label_Listino" + QByteArray::number(n);
    QPushButton* b = CreaControllo<QPushButton>(this, nome.constData(),
                                                QStringLiteral(" %1 ").arg(n));
    b->setFlat(true);
    b->setToolTip(QStringLiteral("Applica a tutti gli articoli i prezzi del listino %1").arg(n));
    // Enabling depends on whether the rows may change; whether the buttons are shown at all is
    // settled in ImpostaColonneAnalisi.
    b->setEnabled(listiniAttivi);
    connect(b, &QPushButton::clicked, this, [this, n] { ApplicaListino(n); });
    *listini[static_cast<std::size_t>(n - 1)] = b;
  }
  Label_Nota = CreaControllo<QLabel>(this, "Label_Nota",
                                     QStringLiteral("N.B. Prezzi e costo IVA esclusa"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({CheckBox_Raggruppa, CheckBox_Totali, CheckBox_ImportiZero,
                                   Label_Listino, Label_Listino1, Label_Listino2, Label_Listino3,
                                   Label_Listino4, Label_Listino5}),
             StringGrid1,
             platform::LayoutRiga({Label_Nota, BitBtn_Stampa, BitBtn_Chiudi})});

  for (QCheckBox* c : {CheckBox_Raggruppa, CheckBox_Totali, CheckBox_ImportiZero})
    connect(c, &QCheckBox::toggled, this, [this] { Calcola(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormAnlDtt::StampaAnalisi);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // ColoraCella leaves the background of a current cell alone, so a click redraws the whole
  // viewport and not just the cell clicked.
  connect(StringGrid1, &platform::Griglia::cellClicked, StringGrid1,
          [this] { StringGrid1->viewport()->update(); });

  // Column widths from the grid's pop-up menu.
  StringGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto voce = [this](const QString& testo, auto azione) {
    auto* a = new QAction(testo, StringGrid1);
    connect(a, &QAction::triggered, this, azione);
    StringGrid1->addAction(a);
  };
  voce(QStringLiteral("Larghezza Colonne > Automatica"), [this] {
    // The stored widths are removed first, otherwise FormShow would load them again at the next
    // opening.
    CancellaColStringGrid(*StringGrid1, QString::fromLatin1(NomeFinestra));
    AdattaColonneAuto(*StringGrid1);
  });
  voce(QStringLiteral("\"             \"            > Blocca e Memorizza"),
       [this] { SaveColStringGrid(*StringGrid1, QString::fromLatin1(NomeFinestra)); });
  voce(QStringLiteral("\"             \"            > Ottimizza solo ora"),
       [this] { AdattaTutteColonne(*StringGrid1); });

  // Headings and column 2 centred, the figures right-aligned; alternate rows coloured, the
  // amount and total-cost columns a step darker; prices blue, costs dark red, the profit
  // columns green or red by sign (the other way round on a purchase document).
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    if (riga == 0 || colonna == 2) {
      aspetto.allineamento = Qt::AlignHCenter;
    } else if (colonna >= 3) {
      aspetto.allineamento = Qt::AlignRight;
    } else {
      aspetto.allineamento = Qt::AlignLeft;
    }
    if (riga == 0) return;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == 6 || colonna == 8) sfondo = CambiaLuminosita(sfondo, -6);
    if (!aspetto.corrente) aspetto.sfondo = ColoreDaNumero(sfondo);
    int testo = 0;
    if (colonna == 5) {
      testo = BluScuro;
    } else if (colonna == 7 || colonna == 8) {
      testo = RossoScuro;
    } else if (colonna >= 9) {
      // The sign is read from the cell's text. On a sales document a minus makes true == true,
      // red; on a purchase document a figure without a minus makes false == false, also red,
      // because there it is a cost increase.
      const bool negativo = StringGrid1->Cella(colonna, riga).contains(QLatin1Char('-'));
      testo = negativo == vendita_ ? RossoAnalisi : Verde;
    }
    aspetto.testo = ColoreDaNumero(testo);
  };
  ImpostaColonneAnalisi();
  Calcola();
}

void TFormAnlDtt::ImpostaColonneAnalisi() {
  StringGrid1->setColumnCount(ColonneAnalisi);
  StringGrid1->Modello().ImpostaRiga(0, IntestazioniAnalisi(vendita_));
  // Price lists are offered on sales documents alone, and not when TipoScontoDettaglio is 3.
  const bool listini = vendita_ && TipoScontoDettaglio != 3;
  for (QWidget* w : {static_cast<QWidget*>(Label_Listino), static_cast<QWidget*>(Label_Listino1),
                     static_cast<QWidget*>(Label_Listino2), static_cast<QWidget*>(Label_Listino3),
                     static_cast<QWidget*>(Label_Listino4), static_cast<QWidget*>(Label_Listino5)})
    w->setVisible(listini);
  CheckBox_Raggruppa->setText(QStringLiteral("Raggruppa ") + NomeElementiArticoli());
}

void TFormAnlDtt::Calcola() {
  OpzioniAnalisi op;
  op.vendita = vendita_;
  op.raggruppa = CheckBox_Raggruppa->isChecked();
  op.totali = CheckBox_Totali->isChecked();
  op.importiZero = CheckBox_ImportiZero->isChecked();
  op.prezziIvaCompresa = PrezziIvaCompresaOk;
  op.costiIvaCompresa = CostiIvaCompresaOk;
  const std::vector<QStringList> righe = CalcolaAnalisiDocumento(Righe, op);
  platform::ModelloGriglia& m = StringGrid1->Modello();
  m.SospendiAggiornamenti();
  // The grid starts with 101 rows and grows by 100 while fewer than 10 stay free.
  int totale = RigheIniziali;
  while (totale - 1 - static_cast<int>(righe.size()) < 10) totale += 100;
  // With 90 analysis rows, 101 grid rows are enough, as 10 stay free below the headings; with 91
  // only 9 would, so the grid gets 201.
  StringGrid1->setRowCount(totale);
  // A new result can be shorter than the last one, for example after grouping, and its old rows
  // would stay visible below it. Row 0 keeps the headings, so result i goes to grid row i + 1.
  m.Svuota(1, 0);
  for (std::size_t i = 0; i < righe.size(); ++i) m.ImpostaRiga(static_cast<int>(i) + 1, righe[i]);
  m.RiprendiAggiornamenti();
}

// Changes the window's copy of the rows. A second list overwrites the prices of the first, and the
// flag is set even when no price turned out different, so the caller takes the rows back in that
// case too.
void TFormAnlDtt::ApplicaListino(int listino) {
  ApplicaListinoAnalisi(Righe, listino);
  ListinoApplicato = true;
  Calcola();
}

// Prints what the grid shows at the moment, with the options and prices then in force. The grid
// keeps free rows at its end, so the last used row is looked up and passed along.
void TFormAnlDtt::StampaAnalisi() {
  QString titolo;
  PrefissoDataStampa(titolo);
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                              configurazioneStampa_, 0, UltimaRigaUsata(*StringGrid1, 1, 1), 0, -1);
}

void TFormAnlDtt::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  // Widths the user stored win over the automatic ones, which are the fallback when none can be
  // loaded.
  if (!LoadColStringGrid(*StringGrid1, QString::fromLatin1(NomeFinestra)))
    AdattaColonneAuto(*StringGrid1);
  StringGrid1->setFocus();
}

void TFormAnlDtt::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // A column mark of 1 leaves the widths as they are when the window changes size.
  if (MarcaColonne(*StringGrid1) != 1) AdattaColonneAuto(*StringGrid1);
}

// The title set here also heads the print, so it has to be set before StampaAnalisi can run.
void TFormAnlDtt::ImpostaCaption(const QString& caption) {
  QString titolo;
  PrefissoCaption(caption, titolo);
  setWindowTitle(titolo);
}

bool AnalisiDocumento(const QString& caption, bool vendita) {
  // Prices are applied only where the rows may change.
  TFormAnlDtt finestra(DocumentoAttivo().Righe, vendita, DocModificabileOk);
  finestra.ImpostaCaption(caption);
  platform::MostraModale(finestra);
  // The way the window was closed does not matter: once a list was applied its prices are kept,
  // and without one the document's rows are not touched.
  if (!finestra.ListinoApplicato) return false;
  // The window is not used again after this, so its rows can be moved instead of copied.
  DocumentoAttivo().Righe = std::move(finestra.Righe);
  return true;
}

}  // namespace qo
