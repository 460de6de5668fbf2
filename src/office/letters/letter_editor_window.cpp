#include "office/letters/letter_editor_window.h"

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "office/letters/letter_merge.h"
#include "office/letters/letter_questions_window.h"
#include "office/letters/paragraph_window.h"
#include "office/mail/mail_window.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace qo {

TEditorMainForm* EditorMainForm = nullptr;

namespace {

// Codes of the key menu in their groups.
struct GruppoChiavi {
  const char* titolo;  // submenu caption, none for items in the menu itself
  int da;
  int a;
};
constexpr GruppoChiavi GruppiChiavi[] = {
    {nullptr, 201, 299},      {"Domande", 301, 320}, {"Dati Vari", 401, 420},
    {"Altri Dati", 501, 560}, {"Studio", 801, 808},
};

QString ConEstensione(const QString& file, const QString& estensione, bool sostituisci) {
  const QFileInfo info(file);
  if (info.suffix().isEmpty()) return file + u'.' + estensione;
  if (sostituisci) return file.left(file.size() - info.suffix().size()) + estensione;
  return file;
}

}  // namespace

TEditorMainForm::TEditorMainForm(QWidget* genitore)
    : FinestraModale(genitore, "EditorMainForm", QStringLiteral("Editor Testi")) {
  RichEdit1 = platform::CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setAcceptRichText(true);
  StatusBar = platform::CreaControllo<QLabel>(this, "StatusBar");
  CostruisciMenu();
  auto* layout = platform::LayoutFinestra(this, {RichEdit1, StatusBar});
  layout->setMenuBar(findChild<QMenuBar*>(QStringLiteral("MainMenu")));
  setAcceptDrops(true);
  RichEdit1->setAcceptDrops(false);
  RichEdit1->viewport()->installEventFilter(this);
  connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &TEditorMainForm::AggiornaStato);
  connect(RichEdit1->document(), &QTextDocument::modificationChanged, this,
          &TEditorMainForm::AggiornaStato);
  MantieniGeometria();
  resize(900, 640);
}

void TEditorMainForm::CostruisciMenu() {
  auto* barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("MainMenu"));
  QMenu* file = barra->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  platform::VoceMenu(file, "FileNewItem", QStringLiteral("&Nuovo"), "Ctrl+N", [this] {
    if (ChiediSalvataggio()) Nuovo();
  });
  platform::VoceMenu(file, "FileOpenItem", QStringLiteral("&Apri..."), "Ctrl+O",
                     [this] { ApriDialogo(false); });
  vociModello_ << platform::VoceMenu(file, "FileOpenModelItem", QStringLiteral("Apri come Modello"),
                                     "F4", [this] { ApriDialogo(true); });
  platform::VoceMenu(file, "FileSaveItem", QStringLiteral("&Salva"), "Ctrl+S", [this] { Salva(); });
  platform::VoceMenu(file, "FileSaveAsItem", QStringLiteral("Salva &con Nome..."), nullptr,
                     [this] { SalvaConNome(false); });
  vociModello_ << platform::VoceMenu(file, "FileSaveModelItem",
                                     QStringLiteral("Salva come Modello"), nullptr,
                                     [this] { SalvaConNome(true); });
  platform::VoceMenu(file, "FileSaveSelItem", QStringLiteral("Salva Selezionato..."), nullptr,
                     [this] { SalvaSelezionato(); });
  file->addSeparator();
  platform::VoceMenu(file, "FilePrintItem", QStringLiteral("Stampa"), "Ctrl+P",
                     [this] { Stampa(); });
  voceEmail_ = platform::VoceMenu(file, "InviaEmailItem", QStringLiteral("Invia per Email"), "F6",
                                  [this] { InviaEmail(); });
  file->addSeparator();
  voceChiudi_ = platform::VoceMenu(file, "FileExitItem", QStringLiteral("&Chiudi"), nullptr,
                                   [this] { Chiudi(false); });
  voceEsci_ = platform::VoceMenu(file, "EsciItem", QStringLiteral("Esci"), nullptr,
                                 [this] { Chiudi(true); });

  QMenu* modifica = barra->addMenu(QStringLiteral("&Modifica"));
  platform::VoceMenu(modifica, "EditUndoItem", QStringLiteral("&Annulla"), "Ctrl+Z",
                     [this] { RichEdit1->undo(); });
  platform::VoceMenu(modifica, "EditRedoItem", QStringLiteral("&Ripristina"), "Ctrl+Y",
                     [this] { RichEdit1->redo(); });
  platform::VoceMenu(modifica, "EditCutItem", QStringLiteral("Taglia"), "Ctrl+X",
                     [this] { RichEdit1->cut(); });
  platform::VoceMenu(modifica, "EditCopyItem", QStringLiteral("&Copia"), "Ctrl+C",
                     [this] { RichEdit1->copy(); });
  platform::VoceMenu(modifica, "EditPasteItem", QStringLiteral("&Incolla"), "Ctrl+V",
                     [this] { RichEdit1->paste(); });
  platform::VoceMenu(modifica, "EditSelectAllItem", QStringLiteral("Seleziona tutto"), "Ctrl+A",
                     [this] { RichEdit1->selectAll(); });
  platform::VoceMenu(modifica, "SelTuttoCopiaItem", QStringLiteral("Seleziona tutto e copia"), "F5",
                     [this] { SelezionaTuttoCopia(); });
  platform::VoceMenu(modifica, "EditFindItem", QStringLiteral("&Trova..."), "Ctrl+F", [this] {
    bool ok = false;
    const QString testo =
        QInputDialog::getText(this, QStringLiteral("Trova"), QStringLiteral("Trova:"),
                              QLineEdit::Normal, RichEdit1->textCursor().selectedText(), &ok);
    if (ok) Trova(testo);
  });
  platform::VoceMenu(modifica, "EditFindNextItem", QStringLiteral("Trova Successivo"), "F3",
                     [this] { TrovaSuccessivo(); });

  QMenu* formato = barra->addMenu(QStringLiteral("F&ormato"));
  platform::VoceMenu(formato, "BoldItem", QStringLiteral("Grassetto"), "Ctrl+B", [this] {
    RichEdit1->setFontWeight(RichEdit1->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  });
  platform::VoceMenu(formato, "ItalicItem", QStringLiteral("Corsivo"), "Ctrl+I",
                     [this] { RichEdit1->setFontItalic(!RichEdit1->fontItalic()); });
  platform::VoceMenu(formato, "UnderlineItem", QStringLiteral("Sottolineato"), "Ctrl+U",
                     [this] { RichEdit1->setFontUnderline(!RichEdit1->fontUnderline()); });
  platform::VoceMenu(formato, "LeftAlignItem", QStringLiteral("Allinea a sinistra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignLeft); });
  platform::VoceMenu(formato, "CenterAlignItem", QStringLiteral("Centra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignHCenter); });
  platform::VoceMenu(formato, "RightAlignItem", QStringLiteral("Allinea a destra"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignRight); });
  platform::VoceMenu(formato, "JustifyItem", QStringLiteral("Giustifica"), nullptr,
                     [this] { RichEdit1->setAlignment(Qt::AlignJustify); });
  platform::VoceMenu(formato, "ParagraphItem", QStringLiteral("Paragrafo..."), nullptr, [this] {
    QTextBlockFormat paragrafo = RichEdit1->textCursor().blockFormat();
    if (ApriParagrafo(paragrafo)) RichEdit1->textCursor().setBlockFormat(paragrafo);
  });
  platform::VoceMenu(formato, "FontItem", QStringLiteral("Caratteri..."), nullptr, [this] {
    QFontDialog dialogo(RichEdit1->currentFont(), this);
    dialogo.setObjectName(QStringLiteral("FontDialog1"));
    if (platform::MostraModale(dialogo) == QDialog::Accepted)
      RichEdit1->setCurrentFont(dialogo.selectedFont());
  });

  MenuChiavi = barra->addMenu(QStringLiteral("&Chiavi"));
  MenuChiavi->setObjectName(QStringLiteral("MenuChiavi"));
  for (const GruppoChiavi& g : GruppiChiavi) {
    QMenu* dove = MenuChiavi;
    if (g.titolo) {
      dove = MenuChiavi->addMenu(QString::fromLatin1(g.titolo));
      dove->setObjectName(QStringLiteral("Menu_%1").arg(g.da));
    }
    for (int codice = g.da; codice <= g.a; ++codice) {
      const QByteArray nome = QStringLiteral("Chiave%1").arg(codice).toLatin1();
      QAction* voce = dove->addAction(QString());
      voce->setObjectName(QString::fromLatin1(nome));
      voce->setData(codice);
      connect(voce, &QAction::triggered, this, [this, codice] { InserisciChiave(codice); });
    }
  }
  vociModello_ << MenuChiavi->menuAction();

  QMenu* strumenti = barra->addMenu(QStringLiteral("&Strumenti"));
  vociModello_ << platform::VoceMenu(strumenti, "SostituisciChiaviItem",
                                     QStringLiteral("Sostituisci Chiavi"), nullptr,
                                     [this] { SostituisciChiavi(); });
  vociModello_ << platform::VoceMenu(strumenti, "VisualDomandeItem",
                                     QStringLiteral("Visual. Domande"), nullptr,
                                     [this] { VisualDomande(); });
  voceInserisci_ = platform::VoceMenu(strumenti, "InsDati", QStringLiteral("I&nserisci Dati"),
                                      nullptr, [this] { CambiaInserimento(); });
  vociModello_ << voceInserisci_;
  QMenu* aiuto = barra->addMenu(QStringLiteral("&?"));
  platform::VoceMenu(aiuto, "ManualeItem", QStringLiteral("&Manuale"), nullptr,
                     [] { ApriHelp(QStringLiteral("introduzione.html")); });
}

void TEditorMainForm::ImpostaModi(const Modi& modi, const QString& destinatario) {
  modi_ = modi;
  destinatario_ = destinatario;
  chiavi_ = modi.modifica;
  stampato_ = false;
  esci_ = false;
  ChiaveProgressivoUsata = false;
  DomandeLettere.fill(QString());
  RisposteLettere.fill(QString());
  for (QAction* voce : vociModello_) voce->setVisible(!modi.documento);
  voceChiudi_->setText(modi.successivo ? QStringLiteral("S&uccessivo") : QStringLiteral("&Chiudi"));
  voceEsci_->setVisible(modi.successivo);
  voceEmail_->setVisible(modi.modoMail == 0);
  AggiornaMenuChiavi();
}

void TEditorMainForm::AggiornaMenuChiavi() {
  MenuChiavi->setTitle(chiavi_ ? QStringLiteral("&Chiavi") : QStringLiteral("&Dati"));
  voceInserisci_->setText(chiavi_ ? QStringLiteral("I&nserisci Dati")
                                  : QStringLiteral("I&nserisci Chiavi"));
  if (modi_.documento) return;
  for (QAction* voce : MenuChiavi->findChildren<QAction*>()) {
    if (!voce->data().isValid()) continue;
    const QString etichetta = ValoreChiave(voce->data().toInt(), true);
    voce->setText(etichetta);
    voce->setVisible(!etichetta.isEmpty());
  }
}

QString TEditorMainForm::EstensioneModelloCorrente() const {
  return ImpostaRaccoglitore(0, modi_.articoli);
}

QString TEditorMainForm::FiltroModelli(bool apertura) const {
  const QString e = EstensioneModelloCorrente();
  QString f = QStringLiteral("Modelli Lettere (*.") + e + QStringLiteral(")|*.") + e +
              QStringLiteral("|Lettere (*.rtf)|*.rtf");
  if (apertura) f += QStringLiteral("|Files di Testo (*.TXT)|*.TXT");
  return f;
}

QString TEditorMainForm::FiltroLettere(bool apertura) const {
  QString f;
  if (modi_.documento) {
    f = QStringLiteral("Documenti (*.rtf)|*.rtf");
  } else {
    const QString e = EstensioneModelloCorrente();
    f = QStringLiteral("Lettere (*.rtf)|*.rtf|Modelli Lettere (*.") + e + QStringLiteral(")|*.") +
        e;
  }
  if (apertura) f += QStringLiteral("|Files di Testo (*.TXT)|*.TXT");
  return f;
}

void TEditorMainForm::PreparaDocumento(const QString& file) {
  if (!file.isEmpty()) {
    ApriFile(file);
    if (!modi_.modifica && !modi_.documento) {
      SostituisciChiavi();
      nomeFile_ = QStringLiteral("SenzaNome");
    }
  } else if (modi_.nuovoModello || modi_.modoMail == 2) {
    Nuovo();
    if (modi_.nuovoModello) estensione_ = EstensioneModelloCorrente();
  } else {
    Nuovo();
    ApriDialogo(false);
  }
  AggiornaStato();
}

void TEditorMainForm::Nuovo() {
  RichEdit1->clear();
  RichEdit1->setReadOnly(false);
  RichEdit1->setCurrentFont(RichEdit1->font());
  RichEdit1->document()->setModified(false);
  nomeFile_ = QStringLiteral("SenzaNome");
  estensione_ = QStringLiteral("rtf");
}

bool TEditorMainForm::ApriFile(const QString& file) {
  nomeFile_ = file;
  if (QFileInfo(file).isFile()) {
    QString errore;
    if (!platform::CaricaFileRtf(file, *RichEdit1->document(), &errore)) {
      // A damaged model: what could be read stays in the editor, the file itself is untouched.
      MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere letto: ") +
                   errore);
    }
    RichEdit1->document()->setModified(false);
    RichEdit1->setReadOnly(false);
  }
  if (EstensioneModello(QFileInfo(file).suffix())) estensione_ = QFileInfo(file).suffix();
  RisposteLettere.fill(QString());
  LeggiDomandeTesto(RigheTestoLettera(*RichEdit1->document()));
  AggiornaMenuChiavi();
  AggiornaStato();
  return QFileInfo(file).isFile();
}

void TEditorMainForm::ApriDialogo(bool modello) {
  if (!ChiediSalvataggio()) return;
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("Apri"), CartellaArchivi(),
                                           modello ? FiltroModelli(true) : FiltroLettere(true));
  if (scelto.isEmpty()) return;
  ApriFile(scelto);
}

bool TEditorMainForm::Modificato() const {
  return RichEdit1->document()->isModified();
}

QString TEditorMainForm::TestoSemplice() const {
  return RichEdit1->toPlainText();
}

bool TEditorMainForm::ScriviFile(const QString& file, bool soloSelezione) {
  QString errore;
  bool ok;
  if (soloSelezione) {
    QTextDocument parte;
    QTextCursor(&parte).insertFragment(RichEdit1->textCursor().selection());
    ok = platform::SalvaFileRtf(file, parte, &errore);
  } else {
    ok = platform::SalvaFileRtf(file, *RichEdit1->document(), &errore);
  }
  if (!ok) MostraErrore(QStringLiteral("Errore di scrittura del file ") + file + u' ' + errore);
  return ok;
}

bool TEditorMainForm::Salva() {
  if (nomeFile_ == QStringLiteral("SenzaNome") || modi_.nuovoModello)
    return SalvaConNome(modi_.nuovoModello);
  const QString file = ConEstensione(nomeFile_, estensione_, false);
  if (EstensioneModello(QFileInfo(file).suffix()) &&
      !Conferma(QStringLiteral("Confermi scrittura Modello")))
    return false;
  if (!ScriviFile(file, false)) return false;
  nomeFile_ = file;
  RichEdit1->document()->setModified(false);
  return true;
}

bool TEditorMainForm::SalvaConNome(bool comeModello) {
  const bool modello = comeModello || modi_.nuovoModello;
  if (modello) estensione_ = EstensioneModelloCorrente();
  const QString proposto =
      nomeFile_ == QStringLiteral("SenzaNome") ? CartellaArchivi() + u'/' : nomeFile_;
  QString file =
      platform::Porta().ScegliFileDaSalvare(QStringLiteral("Salva con Nome"), proposto,
                                            modello ? FiltroModelli(false) : FiltroLettere(false));
  if (file.isEmpty()) return false;
  file = ConEstensione(file, estensione_, modi_.nuovoModello);
  if (!ConfermaRiscrittura(file)) return false;
  if (!modello && EstensioneModello(QFileInfo(file).suffix()) &&
      !Conferma(QStringLiteral("Confermi scrittura Modello")))
    return false;
  if (!ScriviFile(file, false)) return false;
  nomeFile_ = file;
  RichEdit1->document()->setModified(false);
  AggiornaStato();
  return true;
}

bool TEditorMainForm::SalvaSelezionato() {
  QString file = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salva Selezionato"), CartellaArchivi() + u'/', FiltroLettere(false));
  if (file.isEmpty()) return false;
  file = ConEstensione(file, estensione_, false);
  if (!ConfermaRiscrittura(file)) return false;
  return ScriviFile(file, true);
}

void TEditorMainForm::SostituisciChiavi() {
  platform::Porta().CursoreAttesa(true);
  SostituisciChiaviTesto(*RichEdit1->document());
  platform::Porta().CursoreAttesa(false);
  chiavi_ = false;
  AggiornaMenuChiavi();
  // The merged letter is saved apart from its model.
  if (EstensioneModello(QFileInfo(nomeFile_).suffix()) || EstensioneModello(estensione_)) {
    nomeFile_ = QStringLiteral("SenzaNome");
    estensione_ = QStringLiteral("rtf");
  }
  AggiornaStato();
}

void TEditorMainForm::VisualDomande() {
  LeggiDomandeTesto(RigheTestoLettera(*RichEdit1->document()));
  ChiediDomandeAggiuntive();
}

void TEditorMainForm::InserisciChiave(int codice) {
  QString testo;
  if (chiavi_) {
    if (codice >= 301 && codice <= 300 + NumDomandeLettere) {
      const int n = codice - 300;
      QInputDialog domanda(this);
      domanda.setObjectName(QStringLiteral("InputQuery"));
      domanda.setWindowTitle(QStringLiteral("Richieste aggiuntive"));
      domanda.setLabelText(QStringLiteral("Domanda %1").arg(n));
      domanda.setTextValue(
          QString(DomandeLettere[static_cast<std::size_t>(n)]).replace(u'_', u' '));
      if (platform::MostraModale(domanda) != QDialog::Accepted) return;
      const QString nuova = domanda.textValue().trimmed().replace(u' ', u'_');
      if (nuova != DomandeLettere[static_cast<std::size_t>(n)]) {
        DomandeLettere[static_cast<std::size_t>(n)] = nuova;
        AggiornaMenuChiavi();
      }
    }
    testo = TestoChiave(codice);
  } else {
    testo = codice >= 201 && codice <= 299 ? ValoreChiaveCampo(codice, QString())
                                           : ValoreChiave(codice, false);
  }
  RichEdit1->textCursor().insertText(testo);
}

void TEditorMainForm::CambiaInserimento() {
  chiavi_ = !chiavi_;
  AggiornaMenuChiavi();
}

void TEditorMainForm::StampaSu(QPrinter& stampante) {
  stampante.setDocName(QFileInfo(nomeFile_).fileName());
  RichEdit1->document()->print(&stampante);
  stampato_ = true;
}

bool TEditorMainForm::Stampa() {
  QPrinter stampante(QPrinter::HighResolution);
  QPrintDialog dialogo(&stampante, this);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  StampaSu(stampante);
  return true;
}

void TEditorMainForm::InviaEmail() {
  InviaTestoEmail(destinatario_, TestoSemplice());
}

void TEditorMainForm::SelezionaTuttoCopia() {
  RichEdit1->selectAll();
  RichEdit1->copy();
}

void TEditorMainForm::Trova(const QString& testo) {
  trovaTesto_ = testo;
  if (testo.isEmpty()) return;
  if (!RichEdit1->find(testo)) {
    QTextCursor inizio(RichEdit1->document());
    RichEdit1->setTextCursor(inizio);
    if (!RichEdit1->find(testo)) MostraTesto(QStringLiteral("Text \"%1\" not found.").arg(testo));
  }
}

void TEditorMainForm::TrovaSuccessivo() {
  if (trovaTesto_.isEmpty() || !RichEdit1->find(trovaTesto_)) platform::Bip();
}

bool TEditorMainForm::ChiediSalvataggio() {
  if (!Modificato()) return true;
  const bool senzaNome = nomeFile_ == QStringLiteral("SenzaNome") || modi_.nuovoModello;
  const QString domanda = senzaNome ? QStringLiteral("Salvare le modifiche")
                                    : QStringLiteral("Salvare le modifiche di %1?").arg(nomeFile_);
  switch (PoniDomanda(QString(), domanda, false, true)) {
    case 1:
      return Salva();
    case 2:
      RichEdit1->document()->setModified(false);
      return true;
    default:
      return false;
  }
}

void TEditorMainForm::Chiudi(bool esci) {
  if (!ChiediSalvataggio()) return;
  esci_ = esci;
  chiusuraConsentita_ = true;
  accept();
}

void TEditorMainForm::closeEvent(QCloseEvent* evento) {
  if (!chiusuraConsentita_ && !ChiediSalvataggio()) {
    evento->ignore();
    return;
  }
  chiusuraConsentita_ = false;
  FinestraModale::closeEvent(evento);
}

bool TEditorMainForm::eventFilter(QObject* oggetto, QEvent* evento) {
  // A click on a link opens it with the program the system associates with it.
  if (oggetto == RichEdit1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(evento);
    const QString collegamento = RichEdit1->anchorAt(mouse->position().toPoint());
    if (mouse->button() == Qt::LeftButton && !collegamento.isEmpty()) {
      const QUrl indirizzo(collegamento);
      if (platform::CollegamentoEseguibile(indirizzo))
        return FinestraModale::eventFilter(oggetto, evento);
      platform::ApriConProgrammaAssociato(indirizzo);
    }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

void TEditorMainForm::dragEnterEvent(QDragEnterEvent* evento) {
  if (evento->mimeData()->hasUrls()) evento->acceptProposedAction();
}

void TEditorMainForm::dropEvent(QDropEvent* evento) {
  const QList<QUrl> url = evento->mimeData()->urls();
  if (url.isEmpty() || !ChiediSalvataggio()) return;
  ApriFile(url.first().toLocalFile());
}

void TEditorMainForm::AggiornaStato() {
  const QTextCursor c = RichEdit1->textCursor();
  QString testo = QStringLiteral("Line: %1  Col: %2")
                      .arg(c.blockNumber() + 1, 3)
                      .arg(c.positionInBlock() + 1, 3);
  if (Modificato()) testo += QStringLiteral("   Modificato");
  StatusBar->setText(testo);
  setWindowTitle(QStringLiteral("Editor Testi - ") + QFileInfo(nomeFile_).fileName());
}

TEditorMainForm& FinestraEditorLettere() {
  if (!EditorMainForm) EditorMainForm = new TEditorMainForm();
  return *EditorMainForm;
}

void LiberaEditorLettere() {
  delete EditorMainForm;
  EditorMainForm = nullptr;
}

bool ApriEditorLettera(const QString& file, const QString& destinatario, bool nonArticoli,
                       int modoMail, bool documento, bool successivo, bool modifica,
                       bool nuovoModello) {
  TEditorMainForm& editor = FinestraEditorLettere();
  TEditorMainForm::Modi modi;
  modi.documento = documento;
  modi.modifica = modifica;
  modi.nuovoModello = nuovoModello;
  modi.successivo = successivo;
  modi.modoMail = modoMail;
  modi.articoli = !nonArticoli;
  editor.ImpostaModi(modi, destinatario);
  editor.PreparaDocumento(file);
  if (modoMail != 2) platform::MostraModale(editor);
  if (editor.Stampato() && ChiaveProgressivoUsata) ++DatiLetteraCorrente.progressivo;
  return !editor.Uscita();
}

void ApriEditorTesti(const QString& destinatario) {
  ApriEditorLettera(QString(), destinatario, true, 0, true, false, false, false);
}

QString TestoEditorLettere() {
  return EditorMainForm ? EditorMainForm->TestoSemplice() : QString();
}

}  // namespace qo
