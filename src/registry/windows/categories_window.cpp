/*
 * Runs the dialog that edits the label and the names of one category kind. PersonalizzaCategorie
 * checks the kind and the access and then builds the window, whose constructor reloads the file
 * into the shared table and copies one kind into the grid. Edits stay in the grid until OK, which
 * copies them to the shared table and label and has SalvaCategorie write them. Only a successful
 * save raises the counter and closes the window.
 */
#include "registry/windows/categories_window.h"

#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/movement_code_services.h"

#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

QString PaginaHelpCategorie(int tipo) {
  return tipo > 2 ? QStringLiteral("analisi\\categorie_articoli.html")
                  : QStringLiteral("analisi\\categorie_clienti.html");
}

}  // namespace

TFormCateg::TFormCateg(QWidget* genitore, int tipo)
    : FinestraModale(genitore, "TFormCateg", QStringLiteral("Personalizza Categorie")), Tipo(tipo) {
  Edit_Nome = CreaControllo<QLineEdit>(this, "Edit_Nome");
  // Row 0 is the heading, hence the extra row: a grid row number is also the category number, and
  // both filling and saving rely on that.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, MaxCategorie + 1, 1, 1);
  StringGrid1->ImpostaModifica(true);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  Button_Incolla = CreaControllo<QPushButton>(this, "Button_Incolla", QStringLiteral("Incolla"));
  Button_Incolla->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  Button_CodMov = CreaControllo<QPushButton>(this, "Button_CodMov", QStringLiteral("Cod. Mov."));
  Button_CodMov->setToolTip(QStringLiteral("Consente di selezionare i codici movimento"));
  auto* pannello =
      Contenitore(platform::LayoutRiga({Button_Incolla, Button_CodMov, BitBtn_Help, BitBtn3,
                                        platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {Edit_Nome, StringGrid1, pannello});
  resize(420, 560);

  // Opening: the categories again from the file, the label above the grid, rows 1 to 1000.
  CaricaCategorie(false);
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  Edit_Nome->setText(NomeTipoCategoria(tipo));
  {
    platform::AggiornamentoGriglia blocco(*StringGrid1);
    StringGrid1->ImpostaCella(0, 0, QStringLiteral("N."));
    StringGrid1->ImpostaCella(1, 0, NomeTipoCategoria(tipo));
    for (int n = 1; n <= MaxCategorie; ++n) {
      StringGrid1->ImpostaCella(0, n, InteroDueSpazi(n));
      StringGrid1->ImpostaCella(1, n, TabellaCategorie[std::size_t(tipo)][std::size_t(n)]);
    }
  }
  ImpostaAspettoGriglia(*StringGrid1);
  StringGrid1->setCurrentCell(1, 1);
  // Movement codes can be attached only to the article kinds, 3 to 6, and only while CentriCostoOk
  // is set.
  Button_CodMov->setVisible(tipo >= 3 && tipo <= 6 && CentriCostoOk);

  connect(Edit_Nome, &QLineEdit::editingFinished, this,
          [this] { StringGrid1->ImpostaCella(1, 0, Edit_Nome->text()); });
  // Enter completes the current cell and goes one row down, so names can be typed in sequence; on
  // the last row the selection stays. Any other key returns false with nothing done.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    CompletaCellaGriglia(*StringGrid1, 1);
    const int riga = StringGrid1->currentRow();
    if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, StringGrid1->currentColumn());
    return true;
  };
  connect(Button_Incolla, &QPushButton::clicked, this,
          [this] { IncollaInGriglia(*StringGrid1, false, 1, -1); });
  connect(Button_CodMov, &QPushButton::clicked, this, &TFormCateg::Button_CodMovClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormCateg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Prints from the grid, so edits not yet saved are included, and stops at the last used row.
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    QString titolo;
    PrefissoDataStampa(titolo);
    QString configurazione;
    ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0,
                                titolo + QStringLiteral("Tabella: ") + Edit_Nome->text(),
                                configurazione, 1, UltimaRigaUsata(*StringGrid1, 1, 1), 0, -1);
  });
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaHelpCategorie(Tipo)); });
}

void TFormCateg::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // Column 0's width is added before it is changed. A total of 400 gives round(400 * 0.16) = 64 to
  // the numbers and 400 - 64 - 4 = 332 to the names, which keep at least 20.
  const int larghezza = StringGrid1->viewport()->width() + StringGrid1->LarghezzaColonna(0);
  const int numero = int(std::lround(larghezza * 0.16));
  StringGrid1->ImpostaLarghezzaColonna(0, numero);
  StringGrid1->ImpostaLarghezzaColonna(1, std::max(larghezza - numero - 4, 20));
}

// The account must be made active first, because the chooser offers the codes of the active
// account. An empty answer leaves the cell as it was. The code goes in without its first character
// and with four characters at most: "A0123" appends " [0123]".
void TFormCateg::Button_CodMovClick() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  ServiziCodiciMovimento().ImpostaContoAttivo(DesContoAttivo);
  const QString codice = ServiziCodiciMovimento().ScegliCodMov(false, false, false);
  if (codice.isEmpty()) return;
  StringGrid1->ImpostaCella(1, riga,
                            TogliParentesiQuadre(StringGrid1->Cella(1, riga)).trimmed() +
                                QStringLiteral(" [") + codice.mid(1, 4) + QLatin1Char(']'));
}

void TFormCateg::BitBtn1Click() {
  // SalvaCategorie writes from the shared table and label, so both are filled before the call.
  // Rows after the last used one are stored as empty texts, which clears names deleted at the end
  // of the list. After a failed save the window stays open with the grid intact.
  EtichetteCategorie[std::size_t(Tipo)] = Edit_Nome->text();
  const int ultima = UltimaRigaUsata(*StringGrid1, 1, 1);
  for (int n = 1; n <= MaxCategorie; ++n)
    TabellaCategorie[std::size_t(Tipo)][std::size_t(n)] =
        n <= ultima ? StringGrid1->Cella(1, n) : QString();
  if (!SalvaCategorie(Tipo)) return;
  ++ContatoreCategorie;
  accept();
}

void PersonalizzaCategorie(int tipo) {
  // The kind indexes fixed arrays in the constructor and in BitBtn1Click without a further check,
  // so it is limited to 0..6 here.
  if (tipo < 0 || tipo >= NumTipiCategoria) return;
  if (!ControllaAccesso(15, true, true)) return;
  if (!ControllaArchivioEsiste(AArtCliFor7)) return;
  TFormCateg finestra(nullptr, tipo);
  // The damage flag is tested after the window is built because the constructor's CaricaCategorie
  // is what reads the file again.
  if (CategorieDanneggiate) {
    MostraErrore(ProblemaCategorie +
                 QStringLiteral(": le categorie non possono essere modificate"));
    return;
  }
  platform::MostraModale(finestra);
}

}  // namespace qo
