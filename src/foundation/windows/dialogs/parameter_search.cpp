/*
 * Searches the parameters by words found in their lines and shows where the chosen one is set.
 * CercaParametro loads the lines of the description files into the window before showing it
 * modally. Each edit of either phrase filters those lines into RigheTrovate and refills the list
 * with their first fields. A selection is mapped back to its whole line by row number alone, so
 * the list and RigheTrovate must be refilled together and in the same order.
 */
#include "foundation/windows/dialogs/parameter_search.h"

#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qo {

namespace {

using platform::CreaControllo;

const QString CaptionRicParam = QStringLiteral("Ricerca Parametro");

}  // namespace

QStringList LeggiDescrizioniParametri() {
  QStringList tutte;
  for (int tipo = 1; tipo <= 4; ++tipo) {
    const QString percorso = PercorsoMemoCercaSys(tipo);
    QStringList righe;
    // Lines are added only when the file exists and its read succeeds, so one absent description
    // file does not stop the others from being gathered.
    if (platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe)) tutte << righe;
    platform::LeggiRisultatoIO();
  }
  return tutte;
}

// The line is put in capitals only for the comparison and is returned in its own spelling. The
// phrases are compared as given, so the caller must pass them already in capitals. The whole line
// is compared, not just its first field. An empty second phrase sets no condition.
QStringList FiltraParametri(const QStringList& righe, const QString& frase1, const QString& frase2) {
  QStringList trovate;
  for (const QString& riga : righe) {
    const QString maiuscola = riga.toUpper();
    if (maiuscola.contains(frase1) && (frase2.isEmpty() || maiuscola.contains(frase2))) trovate << riga;
  }
  return trovate;
}

QString PercorsoMenuParametro(int area) {
  switch (area) {
    case 1:
      return QStringLiteral("Utilità -> Dati Sistema");
    case 2:
      return QStringLiteral("Utilità -> Parametri -> Vendita/Acquisto -> DdT/...");
    case 3:
      return QStringLiteral("Utilità -> Parametri -> Archivio -> Clienti/...");
    case 4:
      return QStringLiteral(
          "Utilità -> Parametri -> Vendita/Acquisto -> Vendita al Dettaglio/Carico Prodotti");
    default:
      return QStringLiteral("...");
  }
}

// Each call of CampoSuccessivoPulito takes one field off the front of resto, so the order of the
// calls is the order of the fields. For "Sconto|Pagina 2|1" the name is Sconto, area becomes 1 and
// the last line reads "Utilità -> Dati Sistema -> Pagina 2".
QStringList UbicazioneParametro(const QString& riga, int& area) {
  QString resto = riga;
  const QString nome = CampoSuccessivoPulito(resto);
  const QString posto = CampoSuccessivoPulito(resto);
  bool errore = false;
  area = ConvertiInteroFlag(PulisciTesto(resto).remove(u'|'), errore);
  // Area 0 falls in the default case of PercorsoMenuParametro, so a bad number shows "..." as the
  // menu path.
  if (errore) area = 0;
  return {QStringLiteral("Il parametro \"") + nome + u'"', QString(), QStringLiteral("si trova in: "),
          PercorsoMenuParametro(area) + QStringLiteral(" -> ") + posto};
}

TFormRicParam::TFormRicParam(QWidget* genitore)
    : FinestraModale(genitore, "TFormRicParam", CaptionRicParam) {
  Label1 = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Frase o parola contenuta nel parametro da ricercare"));
  Edit_Cerca1 = CreaControllo<QLineEdit>(this, "Edit_Cerca1");
  Edit_Cerca1->setPlaceholderText(QStringLiteral("Cerca ..."));
  Label2 = CreaControllo<QLabel>(this, "Label2", QStringLiteral("Cerca anche ..."));
  Edit_Cerca2 = CreaControllo<QLineEdit>(this, "Edit_Cerca2");
  Edit_Cerca2->setPlaceholderText(QStringLiteral("Cerca ..."));
  Label_Conta = CreaControllo<QLabel>(this, "Label_Conta");
  ListBox1 = CreaControllo<QListWidget>(this, "ListBox1");
  Panel_Ubicazione = CreaControllo<QGroupBox>(this, "Panel_Ubicazione", QStringLiteral(" Ubicazione del parametro ricercato "));
  Memo_Ubicazione = CreaControllo<QPlainTextEdit>(Panel_Ubicazione, "Memo_Ubicazione");
  Memo_Ubicazione->setReadOnly(true);
  platform::LayoutFinestra(Panel_Ubicazione, {Memo_Ubicazione});
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  BitBtn_DatiSistema = CreaControllo<QPushButton>(this, "BitBtn_DatiSistema", QStringLiteral("Dati Sistema"));
  BitBtn_DatiSistema->setToolTip(QStringLiteral(
      "Consente di visualizzare e modificare i parametri globali relativi al programma "));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  // The OK button has its place in the layout but stays hidden, and no click is connected to it.
  BitBtn_OK->hide();
  // The second phrase appears once the first has text, and the place panel at the first selection.
  Label2->hide();
  Edit_Cerca2->hide();
  Panel_Ubicazione->hide();
  platform::LayoutFinestra(this, {Label1, Edit_Cerca1, Label2, Edit_Cerca2, Label_Conta, ListBox1,
                                  Panel_Ubicazione,
                                  platform::RigaPulsanti({BitBtn_DatiSistema, BitBtn_OK, BitBtn_Chiudi})});
  resize(640, 520);
  MantieniGeometria();

  // Connected after the controls are built, because the slots use the list, the counter and the
  // place memo without checking them.
  connect(Edit_Cerca1, &QLineEdit::textChanged, this, &TFormRicParam::CercaParametriMemo);
  connect(Edit_Cerca2, &QLineEdit::textChanged, this, &TFormRicParam::CercaParametriMemo);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TFormRicParam::MostraUbicazioneParametro);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_DatiSistema, &QPushButton::clicked, this, [this] {
    // The system data are opened while the search window still exists; it closes only after this
    // call returns.
    ServiziVicini().ApriDatiSistema(0);
    reject();
  });
}

void TFormRicParam::CercaParametriMemo() {
  const QString frase1 = PulisciMaiuscolo(Edit_Cerca1->text());
  Label2->setVisible(!frase1.isEmpty());
  Edit_Cerca2->setVisible(!frase1.isEmpty());
  // With an empty first phrase the filter does not run: the list and RigheTrovate keep their last
  // content, and the count below is that of the items still listed.
  if (!frase1.isEmpty()) {
    // RigheTrovate is replaced before the list is cleared, as clearing can change the selection
    // and so run MostraUbicazioneParametro, which checks its row against this list.
    RigheTrovate = FiltraParametri(Righe, frase1, PulisciMaiuscolo(Edit_Cerca2->text()));
    ListBox1->clear();
    for (const QString& riga : RigheTrovate) ListBox1->addItem(PrimoCampo(riga));
  }
  Label_Conta->setText(QString::number(ListBox1->count()) + u' ' +
                       ScegliTestoSeUno(QStringLiteral("parametro"), QStringLiteral("parametri"),
                                        ListBox1->count()));
  // The text belonged to the selection of the earlier results; the panel itself stays visible.
  Memo_Ubicazione->clear();
}

void TFormRicParam::MostraUbicazioneParametro() {
  const int indice = ListBox1->currentRow();
  // The current row is -1 when there is none, and a row can be current without being selected;
  // both cases leave the place text empty.
  if (indice < 0 || indice >= RigheTrovate.size() || ListBox1->selectedItems().isEmpty()) {
    Memo_Ubicazione->clear();
    return;
  }
  int area = 0;
  Memo_Ubicazione->setPlainText(UbicazioneParametro(RigheTrovate[indice], area).join(u'\n'));
  Panel_Ubicazione->show();
  // Only area 1 lies in the window this button opens, so the button is hidden for the other areas.
  BitBtn_DatiSistema->setVisible(area == 1 && !Memo_Ubicazione->toPlainText().isEmpty());
}

void CercaParametro() {
  TFormRicParam finestra(QApplication::activeWindow());
  // Must come before the window is shown, since the search reads only Righe and never goes back to
  // the files.
  finestra.Righe = LeggiDescrizioniParametri();
  QString caption;
  PrefissoCaption(CaptionRicParam, caption);
  finestra.setWindowTitle(caption);
  finestra.Edit_Cerca1->setFocus();
  platform::MostraModale(finestra);
}

}  // namespace qo
