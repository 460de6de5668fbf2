/*
 * Shows a copy of a grid's rows in a modal window, where the user edits cells, picks columns and
 * output settings, and exports to a file or the clipboard. EsportaRigheGriglia drives it: it
 * copies the cells, fills the check list with one item per column, sets the starting choices, runs
 * the window and remembers the choices on closing. While the window is open the controls hold the
 * choices: ImpostaScelte writes them and Scelte reads them back. The list must be filled before
 * ImpostaScelte, which only sets ticks on items already there.
 */
#include "exchange/edi/grid_export_window.h"

#include "exchange/export_file_choice.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "registry/tables/file_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// Also the mark of columns not fitted yet: EsportaRigheGriglia gives this width to column 0, and
// TabSheet2Show fits the columns only while it still finds it.
constexpr int geLarghezzaInizialeColonna = 75;

}  // namespace

TFormExpTot::TFormExpTot(QWidget* genitore)
    : FinestraModale(genitore, "TFormExpTot", QStringLiteral("Esporta")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  PageControl1->addTab(TabSheet1, QStringLiteral("Parametri"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Dati"));

  const PulsantiScelta scelte = CreaControlliFileTesto(TabSheet1, "Button1", "Button2", true);
  Button1 = scelte.file;
  Button2 = scelte.cartella;
  GroupBox1 = CreaControllo<QGroupBox>(TabSheet1, "GroupBox1", QStringLiteral("Dati da esportare"));
  CheckListBox1 = CreaControllo<QListWidget>(GroupBox1, "CheckListBox1");
  Button3 = CreaControllo<QPushButton>(GroupBox1, "Button3", QStringLiteral("Seleziona tutti"));
  Button4 = CreaControllo<QPushButton>(GroupBox1, "Button4", QStringLiteral("Deseleziona"));
  platform::LayoutFinestra(GroupBox1, {CheckListBox1, platform::LayoutRiga({Button3, Button4})});

  auto* sinistra = platform::LayoutColonna({Label1, platform::LayoutRiga({Edit1, Button1}), Label2,
                                            platform::LayoutRiga({Edit2, Button2}), RadioGroup1_Tp,
                                            RadioGroup3_Del, RadioGroup2_Qu, platform::Elastico{}});
  auto* destra =
      platform::LayoutColonna({RadioGroup5_Nm, CheckBox2, CheckBox1, CheckBox_ExpStd, GroupBox1});
  auto* contenuto = platform::LayoutRiga({sinistra, destra});
  contenuto->setStretch(0, 3);
  contenuto->setStretch(1, 2);
  LayoutPaginaScorrevole(TabSheet1, contenuto);

  // Starts with a single cell; EsportaRigheGriglia sizes and fills it. Editing is allowed because
  // it holds a copy: a change reaches the export but not the caller's grid.
  StringGrid1 = new platform::Griglia(TabSheet2, "StringGrid1", 1, 1, 1, 0);
  StringGrid1->ImpostaModifica(true);
  platform::LayoutFinestra(TabSheet2, {StringGrid1});

  Panel1 = CreaControllo<QWidget>(this, "Panel1");
  BitBtn2 = CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Esporta"));
  BitBtn1 = CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("Chiudi"));
  Button_CopyExcel = CreaControllo<QPushButton>(Panel1, "Button_CopyExcel", QStringLiteral("Copy"));
  Button_CopyExcel->setToolTip(QStringLiteral(
      "Copia la tabella con i dati sugli appunti e può essere incollata su un foglio elettronico"));
  Button_ApriPdf = CreaControllo<QPushButton>(Panel1, "Button_ApriPdf", QStringLiteral("Cartella"));
  Button_ApriPdf->setToolTip(QStringLiteral("Apre la cartella contenete i file esportati"));
  JvXPButton5 = CreaControllo<QPushButton>(Panel1, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(Panel1, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  platform::LayoutFinestra(
      Panel1, {platform::LayoutRiga({BitBtn2, Button_CopyExcel, Button_ApriPdf, JvXPButton5,
                                     JvXPButton6, platform::Elastico{}, BitBtn1})});
  ImpostaPannello(Panel1);
  platform::LayoutFinestra(this, {PageControl1, Panel1});
  resize(900, 640);
  MantieniGeometria();

  connect(BitBtn2, &QPushButton::clicked, this, &TFormExpTot::EseguiEsportazioneRighe);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button1, &QPushButton::clicked, this, &TFormExpTot::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormExpTot::Button2Click);
  connect(Button_CopyExcel, &QPushButton::clicked, this, &TFormExpTot::Button_CopyExcelClick);
  connect(Button_ApriPdf, &QPushButton::clicked, this, &TFormExpTot::Button_ApriPdfClick);
  connect(JvXPButton5, &QPushButton::clicked, this, &TFormExpTot::JvXPButton5Click);
  connect(JvXPButton6, &QPushButton::clicked, this, &TFormExpTot::JvXPButton6Click);
  auto spunta = [this](bool tutti) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(tutti ? Qt::Checked : Qt::Unchecked);
    AggiornaControlli();
  };
  connect(Button3, &QPushButton::clicked, this, [spunta] { spunta(true); });
  connect(Button4, &QPushButton::clicked, this, [spunta] { spunta(false); });
  for (auto* g : {RadioGroup1_Tp, RadioGroup3_Del, RadioGroup2_Qu, RadioGroup5_Nm})
    connect(g, &platform::GruppoRadio::Cliccato, this, &TFormExpTot::AggiornaControlli);
  for (auto* c : {CheckBox1, CheckBox2, CheckBox_ExpStd})
    connect(c, &QCheckBox::toggled, this, &TFormExpTot::AggiornaControlli);
  connect(CheckListBox1, &QListWidget::itemChanged, this, &TFormExpTot::AggiornaControlli);
  connect(Edit1, &QLineEdit::textChanged, this, &TFormExpTot::AggiornaControlli);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (pagina == 1) TabSheet2Show();
  });
}

void TFormExpTot::ImpostaScelte(const ImpostazioniEsportaRighe& imp) {
  RiempiFileTesto(imp);
  colonne_ = imp.colonne;
  {
    // Each tick changed here would emit itemChanged and run AggiornaControlli; with the signals
    // blocked, the controls are refreshed once, after the last tick.
    const QSignalBlocker blocco(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(FlagSAttivo(imp.colonne, i) ? Qt::Checked
                                                                        : Qt::Unchecked);
  }
  AggiornaControlli();
}

ImpostazioniEsportaRighe TFormExpTot::Scelte() const {
  ImpostazioniEsportaRighe imp;
  LeggiFileTesto(imp);
  // One letter per item, in column order: three columns with the second unticked give "SNS".
  for (int i = 0; i < CheckListBox1->count(); ++i)
    imp.colonne +=
        CheckListBox1->item(i)->checkState() == Qt::Checked ? QLatin1Char('S') : QLatin1Char('N');
  return imp;
}

RigheEsportaRighe TFormExpTot::Righe() const {
  // A cell still being edited is committed first, or its new text could be missing from the rows.
  StringGrid1->ConcludiModifica();
  RigheEsportaRighe righe(StringGrid1->rowCount());
  const int colonne = StringGrid1->columnCount();
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    righe[r].reserve(colonne);
    for (int c = 0; c < colonne; ++c) righe[r] << StringGrid1->Cella(c, r);
  }
  return righe;
}

void TFormExpTot::AggiornaControlli() {
  // Export needs a file name and at least one ticked column. This holds also when the column box
  // is hidden: the ticks then come from the caller's selection, and one that ticks nothing leaves
  // the button disabled.
  bool qualcuna = false;
  for (int i = 0; i < CheckListBox1->count() && !qualcuna; ++i)
    qualcuna = CheckListBox1->item(i)->checkState() == Qt::Checked;
  BitBtn2->setEnabled(!Edit1->text().trimmed().isEmpty() && qualcuna);
  AggiornaVisibilitaFileTesto();
}

void TFormExpTot::EseguiEsportazioneRighe() {
  ImpostazioniEsportaRighe imp = Scelte();
  // The standard export's settings are forced and shown before the file is written.
  if (ApplicaEsportazioneStandard(imp)) RiempiFileTesto(imp);
  const QString cartella =
      imp.cartella.trimmed().isEmpty() ? CartellaScambio() : imp.cartella.trimmed();
  const QString percorso =
      PercorsoCompleto(cartella, AggiungiEstensione(imp.nomeFile.trimmed(), QStringLiteral("txt")));
  QString errore;
  bool ok = false;
  {
    // The guard lives only in this block, so the wait cursor is gone before either message is
    // shown.
    platform::CursoreAttesaGuardia clessidra;
    ok = ScriviFileEsportaRighe(percorso, Righe(), imp, errore);
  }
  if (!ok) {
    ErroreScritturaFile(percorso, errore);
    return;
  }
  // The window stays open, so the rows can be exported again with other choices.
  MostraTesto(QStringLiteral("Esportazione dati terminata"));
}

void TFormExpTot::Button1Click() {
  ScegliFileEsportazione(PercorsoCompleto(Edit2->text().trimmed(), Edit1->text().trimmed()));
}

void TFormExpTot::Button2Click() {
  ScegliCartellaEsportazione();
}

void TFormExpTot::Button_CopyExcelClick() {
  StringGrid1->ConcludiModifica();
  // The last argument is the first row to copy: 0, the names, when CheckBox2 is ticked, else 1,
  // the first data row.
  CopiaGrigliaAppunti(*StringGrid1, *CheckListBox1, 1, CheckBox2->isChecked() ? 0 : 1);
}

void TFormExpTot::Button_ApriPdfClick() {
  ApriCartellaEsportazione();
}

void TFormExpTot::JvXPButton5Click() {
  // This call differs from the one in JvXPButton6Click only in the eighth argument, true here for
  // saving and false there for loading. An empty name ends the action with nothing written.
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~23"), QString(),
                             QString(), QString(), true, false, true);
  if (!file.isEmpty()) SalvaConfigEsportaRighe(file, Scelte());
}

void TFormExpTot::JvXPButton6Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~23"), QString(),
                             QString(), QString(), false, false, true);
  if (file.isEmpty()) return;
  // Starts from the current choices and goes back to the controls only when the file was read, so
  // a failed load leaves the window as it was.
  ImpostazioniEsportaRighe imp = Scelte();
  if (CaricaConfigEsportaRighe(file, imp)) ImpostaScelte(imp);
}

void TFormExpTot::TabSheet2Show() {
  // Once fitted, column 0 normally has another width, so coming back to the page keeps the widths
  // the user has set. At most columns 0 to 7 and rows 0 to 500 are measured, which bounds the time
  // on a large grid; with three columns and 20 rows the ranges are 0 to 2 and 0 to 19.
  if (StringGrid1->LarghezzaColonna(0) != geLarghezzaInizialeColonna) return;
  AdattaColonneIntervallo(*StringGrid1, 0, std::min(StringGrid1->columnCount() - 1, 7), 0,
                          std::min(StringGrid1->rowCount() - 1, 500), -1, false);
}

void EsportaRigheGriglia(const platform::Griglia& griglia, int colonne, int ultimaRiga,
                         bool sceltaCampi, const QString& selezione, const QString& titolo,
                         int primaRiga) {
  TFormExpTot finestra;
  // With no column choice remembered, a text of 33 "S" stands in for it, so that the list does not
  // open with nothing ticked.
  if (sceltaCampi && EsportaCampiSN.isEmpty()) EsportaCampiSN = QString(33, QLatin1Char('S'));
  QString caption;
  PrefissoCaption(QStringLiteral("Esporta dati: ") + titolo, caption);
  finestra.setWindowTitle(caption);
  finestra.GroupBox1->setVisible(sceltaCampi);

  const int nColonne = std::clamp(colonne, 1, 999);
  // Computed in 64 bits, so that the difference of two int values cannot overflow before the
  // clamp. Rows 2 to 20 give 19; an ultimaRiga before primaRiga still gives one row.
  const qint64 nRighe = std::clamp<qint64>(qint64(ultimaRiga) - primaRiga + 1, 1, 9999999);
  platform::Griglia& copia = *finestra.StringGrid1;
  copia.setColumnCount(nColonne);
  copia.setRowCount(static_cast<int>(nRighe));
  copia.Modello().SospendiAggiornamenti();
  // Row primaRiga of the source becomes row 0 of the copy, so it must be the row of the field
  // names: the check list and the export both take row 0 as names.
  for (int r = 0; r < nRighe; ++r)
    for (int c = 0; c < nColonne; ++c) copia.ImpostaCella(c, r, griglia.Cella(c, primaRiga + r));
  copia.Modello().RiprendiAggiornamenti();
  copia.ImpostaLarghezzaColonna(0, geLarghezzaInizialeColonna);

  // The item's position is the column's index in the "S"/"N" text, so no column may be skipped.
  // One without a name is still listed, as "Dato 4" for index 4.
  for (int c = 0; c < nColonne; ++c) {
    const QString nome = copia.Cella(c, 0).trimmed();
    auto* voce =
        new QListWidgetItem(nome.isEmpty() ? QStringLiteral("Dato ") + QString::number(c) : nome,
                            finestra.CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // A list item shows a check box only once it has a check state; the real ticks come from
    // ImpostaScelte.
    voce->setCheckState(Qt::Unchecked);
  }

  ImpostazioniEsportaRighe imp = ImpostazioniEsportaRigheUltime();
  // Noted before the exchange folder is filled in, for the comparison after the window closes.
  const bool cartellaVuota = imp.cartella.trimmed().isEmpty();
  imp.colonne = sceltaCampi ? EsportaCampiSN : selezione;
  // Unless the same name is to be reused, each opening proposes one made from the title.
  if (!imp.stessoNome) imp.nomeFile = SoloStampabili(titolo) + QStringLiteral(".txt");
  if (imp.cartella.trimmed().isEmpty()) imp.cartella = CartellaScambio();
  finestra.ImpostaScelte(imp);
  finestra.PageControl1->setCurrentIndex(0);
  platform::MostraModale(finestra);

  // The choices are remembered however the window was closed, and whether or not an export was
  // made.
  ImpostazioniEsportaRighe fine = finestra.Scelte();
  // The exchange folder shown in place of a blank one stays blank in the last-used values.
  if (cartellaVuota && fine.cartella.trimmed() == imp.cartella) fine.cartella.clear();
  MemorizzaImpostazioniEsportaRighe(fine, sceltaCampi);
}

}  // namespace qo
