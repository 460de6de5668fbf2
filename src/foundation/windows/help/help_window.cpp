/*
 * Shows HTML help pages beside a topic tree, and loads numbered rich-text information into boxes
 * of other windows. ApriHelp leads to MostraFinestraHelp, which sets FileIndiceHelp, has the
 * window read that index into the tree and TabellaLinkHelp, and then shows the page modally. A
 * click in the tree turns the item's number into a page through LinkHelp, and MostraPaginaHelp
 * turns that page into a path for NavigaHelp. Links inside a page go through WebBrowser1Link
 * instead. CaricaInfoRtf works without the help window and keeps its own memory of the last text.
 */
#include "foundation/windows/help/help_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/external_programs.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/text_print.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

namespace qo {

std::array<QString, NumeroLinkHelp + 1> TabellaLinkHelp;
// Full path of the index. It must be set before CaricaIndiceHelp reads it, which
// MostraFinestraHelp does.
QString FileIndiceHelp;
// A full path, not a page name: the one last given to NavigaHelp or the local file of a link
// followed in the page. Button_EsploraClick opens it.
QString PaginaHelpCorrente;

namespace {

// The information text loaded last in a box, and its file.
int UltimaInfoRtf = -1000000;
QString UltimoFileInfoRtf;
// Stays false until a first n of 0 or more is recorded; until then no call is skipped, whatever
// UltimaInfoRtf holds.
bool InfoRtfCaricata = false;

}  // namespace

// Besides the window's globals this forgets the last information text, so the next CaricaInfoRtf
// loads even when its n equals the one before.
void AzzeraStatoHelp() {
  TabellaLinkHelp.fill(QString());
  FileIndiceHelp = {};
  PaginaHelpCorrente = {};
  UltimaInfoRtf = -1000000;
  UltimoFileInfoRtf.clear();
  InfoRtfCaricata = false;
}

// An n of 0 or more chooses the file by number and is recorded before the load, so the next call
// with the same n returns at once and leaves the box as it is. A negative n is not recorded and is
// therefore never skipped. When the call is not skipped, carica false just empties the box.
void CaricaInfoRtf(QTextEdit* casella, bool carica, const QString& base, int n) {
  if (casella == nullptr) return;
  if (InfoRtfCaricata && n == UltimaInfoRtf) return;
  casella->clear();
  QString file;
  if (n < 0) {
    file = UltimoFileInfoRtf;
  } else {
    UltimaInfoRtf = n;
    InfoRtfCaricata = true;
    // The file with the "q_" prefix wins; the plain base name is used only when that one does not
    // exist.
    file = PercorsoHelpRtf(QStringLiteral("q_") + base, n);
    if (!platform::EsisteFile(file)) file = PercorsoHelpRtf(base, n);
  }
  if (carica && !file.isEmpty() && platform::EsisteFile(file)) {
    QTextDocument documento;
    if (platform::CaricaFileRtf(platform::TrovaPercorso(file), documento)) {
      // The local document ends with this block, so the box gets a copy that has the box as its
      // parent and lives as long as it.
      casella->setDocument(documento.clone(casella));
      UltimoFileInfoRtf = file;
      const QStringList righe = documento.toPlainText().split(u'\n');
      // The mark counts only on the second or third line. The size checks come first because a
      // text of one line has no righe[1].
      const bool locale = (righe.size() > 1 && righe[1].trimmed() == QLatin1String("(Locale)")) ||
                          (righe.size() > 2 && righe[2].trimmed() == QLatin1String("(Locale)"));
      QPalette tavolozza = casella->palette();
      // The information background for the texts marked "(Locale)", else the window colour.
      tavolozza.setColor(QPalette::Base, locale ? QColor(0xFF, 0xFF, 0xE1)
                                                : QApplication::palette().color(QPalette::Base));
      casella->setPalette(tavolozza);
      return;
    }
  }
  // Reached when no text was loaded: carica false, no file or a failed read. A later negative n
  // then finds no file and leaves the box empty.
  UltimoFileInfoRtf.clear();
}


namespace {

using platform::CreaControllo;

const QString CaptionHelp = QStringLiteral("Help");
// Marks a failed lookup inside the returned string; MostraLinkHelp looks for it to tell an error
// from a page.
const QString PrefissoErroreLink = QStringLiteral(">>Err:");

}  // namespace

// Only builds the path and does not check that the file exists. NavigaHelp and Button_EsploraClick
// pass the result through TrovaPercorso before making a URL of it.
QString PercorsoPaginaHelp(const QString& file) {
  return PercorsoFileAltri(QStringLiteral("Manuale\\") + file);
}

// Adds one line at each miss without looking for earlier ones, so a page asked for twice while
// missing is listed twice.
void RegistraArgomentoMancante(const QString& pagina) {
  const QDateTime adesso = AdessoPc();
  const QString riga = adesso.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                       QStringLiteral(" -> ") + pagina + QStringLiteral("\r\n");
  platform::AccodaAFile(PercorsoFileSys(FileArgomentiMancanti), platform::AWindows1252(riga));
  platform::LeggiRisultatoIO();  // a log that cannot be written is skipped
}

// The table has 901 places, so 900 is still a valid index. LinkHelp(901) gives ">>Err:901" and
// LinkHelp(0) gives ">>Err:0".
QString LinkHelp(int numero) {
  if (numero < 1 || numero > NumeroLinkHelp) return PrefissoErroreLink + QString::number(numero);
  return TabellaLinkHelp[size_t(numero)];
}

// The placeholder keeps an emptied title visible in the tree, and as a page it tells
// MostraLinkHelp that there is nothing to open.
QString TestoLinkHelp(const QString& testo) {
  const QString pulito = PulisciTesto(testo);
  return pulito.isEmpty() ? LinkHelpVuoto : pulito;
}

// Blank lines give no node. Depths are returned as written, even when a line skips a level;
// CaricaIndiceHelp evens them out.
std::vector<NodoIndiceHelp> DecodificaIndiceHelp(const QStringList& righe) {
  std::vector<NodoIndiceHelp> nodi;
  for (const QString& riga : righe) {
    NodoIndiceHelp nodo;
    while (nodo.livello < riga.size() && riga[nodo.livello] == u'\t') ++nodo.livello;
    QString resto = riga.mid(nodo.livello);
    if (TestoVuoto(resto)) continue;
    // The order of these calls is the order of the fields in the line: number, title, and whatever
    // is left in resto as the page.
    nodo.numero = CampoIntero(resto);
    nodo.titolo = CampoSuccessivo(resto);
    nodo.pagina = resto;
    nodi.push_back(nodo);
  }
  return nodi;
}

TFormHelp::TFormHelp(QWidget* genitore) : FinestraModale(genitore, "TFormHelp", CaptionHelp) {
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
  Espandi1 = new QAction(QStringLiteral("Espandi"), TreeView1);
  Espandi1->setObjectName(QStringLiteral("Espandi1"));
  ModificaLink1 = new QAction(QStringLiteral("Modifica Link"), TreeView1);
  ModificaLink1->setObjectName(QStringLiteral("ModificaLink1"));
  TreeView1->addAction(Espandi1);
  TreeView1->addAction(ModificaLink1);
  WebBrowser1 = CreaControllo<QTextBrowser>(this, "WebBrowser1");
  // Keeps the browser from following links by itself; WebBrowser1Link decides where each one goes.
  WebBrowser1->setOpenLinks(false);
  Button_Indietro = CreaControllo<QPushButton>(this, "Button_Indietro", QStringLiteral("Indietro"));
  Button_Avanti = CreaControllo<QPushButton>(this, "Button_Avanti", QStringLiteral("Avanti"));
  Button_Esplora = CreaControllo<QPushButton>(this, "Button_Esplora", QStringLiteral("Esplora"));
  Button_Stampa = CreaControllo<QPushButton>(this, "Button_Stampa", QStringLiteral("Stampa"));
  // Both start disabled because there is no history yet; the backwardAvailable and
  // forwardAvailable signals switch them later.
  Button_Indietro->setEnabled(false);
  Button_Avanti->setEnabled(false);

  auto* divisore = new QSplitter(this);
  divisore->setObjectName(QStringLiteral("Splitter1"));
  divisore->addWidget(TreeView1);
  divisore->addWidget(WebBrowser1);
  divisore->setStretchFactor(1, 3);
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutRiga(
      {Button_Indietro, Button_Avanti, Button_Esplora, Button_Stampa, platform::Elastico{}}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {pannello, divisore});
  resize(900, 600);
  MantieniGeometria();

  connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormHelp::TreeView1Click);
  connect(Button_Indietro, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
  connect(Button_Avanti, &QPushButton::clicked, WebBrowser1, &QTextBrowser::forward);
  connect(WebBrowser1, &QTextBrowser::backwardAvailable, Button_Indietro, &QWidget::setEnabled);
  connect(WebBrowser1, &QTextBrowser::forwardAvailable, Button_Avanti, &QWidget::setEnabled);
  connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &TFormHelp::WebBrowser1Link);
  connect(Button_Esplora, &QPushButton::clicked, this, &TFormHelp::Button_EsploraClick);
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormHelp::Button_StampaClick);
  connect(Espandi1, &QAction::triggered, TreeView1, &QTreeWidget::expandAll);
  connect(ModificaLink1, &QAction::triggered, this, &TFormHelp::ModificaLink1Click);
}

// Rebuilds the tree and TabellaLinkHelp together, so edits made with ModificaLink1Click are
// replaced by what the index holds. Without a readable index both stay empty and the window can
// still show pages.
void TFormHelp::CaricaIndiceHelp() {
  TabellaLinkHelp.fill(QString());
  TreeView1->clear();
  QStringList righe;
  if (!platform::EsisteFile(FileIndiceHelp) || !platform::LeggiRigheTesto(FileIndiceHelp, righe)) {
    platform::LeggiRisultatoIO();
    return;
  }
  // The branch being built: genitori[i] is the latest item at depth i, and the last element is the
  // parent of the next deeper item.
  std::vector<QTreeWidgetItem*> genitori;
  for (const NodoIndiceHelp& nodo : DecodificaIndiceHelp(righe)) {
    // Limits a depth to one below the item before. For depths 0, 1, 1, 3 the stack holds 0, 1, 2
    // and 2 items on arrival, so the last line lands at depth 2, under the third. An indented
    // first line becomes a top item.
    const int livello = std::min(nodo.livello, int(genitori.size()));
    genitori.resize(size_t(livello));
    auto* voce = genitori.empty() ? new QTreeWidgetItem(TreeView1)
                                  : new QTreeWidgetItem(genitori.back());
    voce->setText(0, nodo.titolo);
    voce->setData(0, Qt::UserRole, nodo.numero);
    genitori.push_back(voce);
    // A number outside the range still gets its tree item, but no page. When two lines share a
    // number, the later page wins.
    if (nodo.numero >= 1 && nodo.numero <= NumeroLinkHelp)
      TabellaLinkHelp[size_t(nodo.numero)] = nodo.pagina;
  }
}

// Takes a full path. A missing file is reported inside the browser pane, with the path escaped so
// that its characters cannot act as HTML.
void TFormHelp::NavigaHelp(const QString& percorso) {
  PaginaHelpCorrente = percorso;
  if (platform::EsisteFile(percorso)) {
    WebBrowser1->setSource(QUrl::fromLocalFile(platform::TrovaPercorso(percorso)));
  } else {
    WebBrowser1->setHtml(
        QStringLiteral("<p><b>Il manuale non è installato.</b></p><p>Manca il file %1</p>")
            .arg(percorso.toHtmlEscaped()));
  }
  Button_Esplora->setEnabled(!TestoVuoto(percorso));
}

// Takes a page name relative to the manual folder. The introduction goes straight to NavigaHelp
// and not through this method again, so a missing introduction ends in the notice there and not in
// an endless loop.
void TFormHelp::MostraPaginaHelp(const QString& pagina) {
  const QString percorso = PercorsoPaginaHelp(pagina);
  if (platform::EsisteFile(percorso)) {
    NavigaHelp(percorso);
    return;
  }
  RegistraArgomentoMancante(pagina);
  NavigaHelp(PercorsoPaginaHelp(PaginaIntroduzioneHelp));
}

// Numbers without a usable page (placeholder, blank or error text) leave the present page on show
// and add nothing to the missing-topic log.
void TFormHelp::MostraLinkHelp(int numero) {
  const QString pagina = LinkHelp(numero);
  if (pagina == LinkHelpVuoto || TestoVuoto(pagina) || pagina.contains(PrefissoErroreLink)) return;
  MostraPaginaHelp(pagina);
}

void TFormHelp::TreeView1Click() {
  if (QTreeWidgetItem* voce = TreeView1->currentItem())
    MostraLinkHelp(voce->data(0, Qt::UserRole).toInt());
}

void TFormHelp::Button_EsploraClick() {
  if (!TestoVuoto(PaginaHelpCorrente))
    ApriCollegamento(QUrl::fromLocalFile(platform::TrovaPercorso(PaginaHelpCorrente)));
}

void TFormHelp::Button_StampaClick() {
  StampaDocumentoTesto(*WebBrowser1->document(), windowTitle());
}

// Changes the table and the tree item in memory. On cancel neither is touched.
void TFormHelp::ModificaLink1Click() {
  QTreeWidgetItem* voce = TreeView1->currentItem();
  if (!voce) return;
  const int numero = voce->data(0, Qt::UserRole).toInt();
  QString titolo = voce->text(0);
  QString pagina = LinkHelp(numero);
  if (!ModificaLinkHelp(titolo, pagina)) return;
  // An item whose number is out of range has no place in the table, so only its title can change.
  if (numero >= 1 && numero <= NumeroLinkHelp) TabellaLinkHelp[size_t(numero)] = TestoLinkHelp(pagina);
  voce->setText(0, TestoLinkHelp(titolo));
}

void TFormHelp::WebBrowser1Link(const QUrl& indirizzo) {
  // Pages of the manual open inside the window; anything else goes to its own program.
  const QUrl assoluto = WebBrowser1->source().resolved(indirizzo);
  const QString suffisso = QFileInfo(assoluto.path()).suffix().toLower();
  if (assoluto.isLocalFile() && (suffisso == QLatin1String("html") || suffisso == QLatin1String("htm"))) {
    // toLocalFile leaves out the "#..." part, so the check and PaginaHelpCorrente use the plain
    // file path, while setSource still gets the whole address. A link to a missing page does
    // nothing.
    if (platform::EsisteFile(assoluto.toLocalFile())) {
      WebBrowser1->setSource(assoluto);
      PaginaHelpCorrente = assoluto.toLocalFile();
    }
    return;
  }
  // On a local HTML page "#x" resolves to that page's own address and is handled above. This
  // branch serves a bare anchor when the source is not such a file, as with the notice set by
  // NavigaHelp before any page was loaded.
  if (indirizzo.scheme().isEmpty() && indirizzo.hasFragment()) {
    WebBrowser1->scrollToAnchor(indirizzo.fragment());
    return;
  }
  ApriCollegamento(assoluto);
}

void MostraFinestraHelp(const QString& caption, const QString& indice, const QString& pagina) {
  FileIndiceHelp = PercorsoPaginaHelp(indice);
  TFormHelp finestra(QApplication::activeWindow());
  finestra.CaricaIndiceHelp();
  QString testo;
  PrefissoCaption(caption, testo);
  finestra.setWindowTitle(testo);
  finestra.MostraPaginaHelp(pagina);
  // Must follow MostraPaginaHelp, since NavigaHelp enables the button. It stays off until
  // NavigaHelp runs again, for example after a click on a topic.
  finestra.Button_Esplora->setEnabled(false);
  platform::MostraModale(finestra);
}

void ApriHelp(const QString& pagina) {
  if (!TestoNonVuoto(pagina)) {
    ApriIntroduzioneHelp();
    return;
  }
  MostraFinestraHelp(CaptionHelp, IndiceHelp, AggiungiEstensione(pagina, QStringLiteral("html")));
}

void ApriIntroduzioneHelp() { MostraFinestraHelp(CaptionHelp, IndiceHelp, PaginaIntroduzioneHelp); }

TFormLeggiNomeLink::TFormLeggiNomeLink(QWidget* genitore)
    : FinestraModale(genitore, "TFormLeggiNomeLink", QStringLiteral("Leggi")) {
  Edit_Nome = CreaControllo<QLineEdit>(this, "Edit_Nome");
  Edit_Link = CreaControllo<QLineEdit>(this, "Edit_Link");
  SpeedButton1 = CreaControllo<QToolButton>(this, "SpeedButton1", QStringLiteral("Incolla"));
  SpeedButton1->setToolTip(QStringLiteral("Incolla il contenuto degli appunti di Windows"));
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("..."));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      this, {platform::LayoutModulo(
                 {{CreaControllo<QLabel>(this, "Label_Nome", QStringLiteral("Nome")),
                   Contenitore(platform::LayoutRiga({Edit_Nome, SpeedButton1}))},
                  {CreaControllo<QLabel>(this, "Label_Link", QStringLiteral("link")),
                   Contenitore(platform::LayoutRiga({Edit_Link, SpeedButton2}))}}),
             platform::RigaPulsanti({BitBtn1, BitBtn2})});
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(Edit_Nome, &QLineEdit::returnPressed, Edit_Link, [this] { Edit_Link->setFocus(); });
  connect(SpeedButton1, &QToolButton::clicked, this,
          [this] { Edit_Nome->setText(QApplication::clipboard()->text()); });
  connect(SpeedButton2, &QToolButton::clicked, this, &TFormLeggiNomeLink::SpeedButton2Click);
}

// A cancelled choice leaves both fields as they were.
void TFormLeggiNomeLink::SpeedButton2Click() {
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("File Help"), CartellaArchivi(), QStringLiteral("File Help (*.html)"));
  if (scelto.isEmpty()) return;
  // Only the name is kept, because PercorsoPaginaHelp puts the manual folder in front of it; a
  // page chosen elsewhere is not found under that name.
  Edit_Link->setText(QFileInfo(scelto).fileName());
  // A title already typed is kept. For a blank one, "stampa.html" gives "stampa".
  if (TestoVuoto(Edit_Nome->text())) Edit_Nome->setText(QFileInfo(scelto).completeBaseName());
}

// Both arguments are filled into the dialog and written back only on OK. The texts come back as
// typed, so the caller cleans them with TestoLinkHelp.
bool ModificaLinkHelp(QString& titolo, QString& pagina) {
  TFormLeggiNomeLink dialogo(QApplication::activeWindow());
  QString caption;
  PrefissoCaption(QStringLiteral("Leggi"), caption);
  dialogo.setWindowTitle(caption);
  dialogo.Edit_Nome->setText(titolo);
  dialogo.Edit_Link->setText(pagina);
  dialogo.Edit_Nome->setFocus();
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  titolo = dialogo.Edit_Nome->text();
  pagina = dialogo.Edit_Link->text();
  return true;
}

}  // namespace qo
