/*
 * Shows the table files of one extension in a modal window and returns the one confirmed.
 * ScegliTabellaDaElenco sets the extension and the starting name, fills the list and shows the
 * first preview; from then on the list's signal keeps Scelta up to date and calls Anteprima. The
 * full name leaves through the global TabellaSceltaElenco, which is meaningful as a choice only
 * when the function returns true.
 */
#include "registry/tables/table_chooser.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/grids/grid_columns.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/lookup_tables.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace qo {

QString TabellaSceltaElenco;

void AzzeraStatoSceltaTabella() {
  TabellaSceltaElenco.clear();
}

namespace {

using platform::CreaControllo;

QString BaseSenzaEstensione(const QString& nome) {
  return QFileInfo(nome).completeBaseName();
}

}  // namespace

TFormLeggiTab::TFormLeggiTab(QWidget* genitore)
    : FinestraModale(genitore, "TFormLeggiTab", QStringLiteral(" Elenco Tabelle")) {
  ListBox1 = CreaControllo<QListWidget>(this, "ListBox1");
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Visualizza Anteprima"));
  CheckBox1->setChecked(true);
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Anteprima: "));
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, 31, 1, 0);
  GroupBox1->setLayout(platform::LayoutColonna({StringGrid1}));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* pannello = Contenitore(platform::RigaPulsanti({BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({platform::LayoutColonna({ListBox1, CheckBox1}), GroupBox1}),
             pannello});
  resize(760, 480);

  connect(ListBox1, &QListWidget::currentTextChanged, this, [this](const QString& nome) {
    // The text is empty when the list has no current item; Scelta then keeps the last name.
    if (nome.isEmpty()) return;
    Scelta = nome;
    if (CheckBox1->isChecked()) Anteprima(nome);
  });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool attivo) {
    // Scelta follows the list even while the preview is off, so switching it on shows the table
    // selected now.
    if (attivo) Anteprima(Scelta);
  });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLeggiTab::Anteprima(const QString& nome) {
  GroupBox1->setTitle(QStringLiteral(" Anteprima: ") + nome + u' ');
  platform::Griglia& g = *StringGrid1;
  QStringList righe;
  // A table that cannot be read shows an empty preview.
  platform::LeggiRigheTesto(PercorsoInCartella(DirArchivi, nome + QLatin1Char('.') + Estensione),
                            righe);
  platform::LeggiRisultatoIO();
  platform::AggiornamentoGriglia blocco(g);
  g.setRowCount(31);
  g.Modello().Svuota(0, 0);
  g.ImpostaCella(0, 0, QStringLiteral("Valore"));
  g.ImpostaCella(1, 0, QStringLiteral("Commento"));
  int riga = 1;
  for (qsizetype i = 0; i < righe.size(); i += 2, ++riga) {
    // Keeps at least 30 rows from the current one to the end: 31 rows do for row 1, while at row 2
    // only 29 are left and the grid grows to 33.
    if (g.rowCount() - riga < 30) g.setRowCount(riga + 31);
    g.ImpostaCella(0, riga, righe[i]);
    // With an odd number of lines the last value has no comment line and gets an empty one.
    g.ImpostaCella(1, riga, i + 1 < righe.size() ? righe[i + 1] : QString());
  }
  AdattaColonneIntervallo(g, 0, 1, 0, riga, -1, false);
}

void TFormLeggiTab::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonneIntervallo(*StringGrid1, 0, 1, 0, StringGrid1->rowCount() - 1, -1, false);
}

bool ScegliTabellaDaElenco(const QString& titolo, const QString& tabella,
                           const QString& estensione) {
  TabellaSceltaElenco = tabella;
  TFormLeggiTab f;
  f.Estensione = estensione;
  f.Scelta = BaseSenzaEstensione(tabella);
  f.setWindowTitle(PrefissoFinestre + titolo);
  QStringList nomi;
  for (const QFileInfo& file : QDir(RisolviCartellaRelativa(DirArchivi)).entryInfoList(QDir::Files))
    if (file.suffix().compare(estensione, Qt::CaseInsensitive) == 0)
      nomi << file.completeBaseName();
  nomi.sort(Qt::CaseInsensitive);
  {
    // Signals are blocked while the list is filled, so that currentTextChanged cannot replace the
    // starting name in Scelta.
    const QSignalBlocker blocco(f.ListBox1);
    f.ListBox1->addItems(nomi);
  }
  f.Anteprima(f.Scelta);
  // OK without a name counts as a cancel; TabellaSceltaElenco then still holds the table name
  // passed in.
  if (platform::MostraModale(f) != QDialog::Accepted || f.Scelta.isEmpty()) return false;
  TabellaSceltaElenco =
      PercorsoInCartella(DirArchivi, f.Scelta + QLatin1Char('.') + estensione.toUpper());
  return true;
}

}  // namespace qo
