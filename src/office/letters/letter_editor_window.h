#pragma once

// The program's word processor "TEditorMainForm": letters and free documents in rich text,
// with the letters' own layer: models with merge keys, the menu that inserts keys or values
// at the caret, the replacement of the keys, the questions, the progressive number and the
// hand-over of the text to the e-mail window.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QTextCharFormat>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QTextEdit;
class QToolBar;
class QPrinter;

namespace qo {

class TRighelloEditor;

class TEditorMainForm : public FinestraModale {
  Q_OBJECT

 public:
  explicit TEditorMainForm(QWidget* genitore = nullptr);

  // Modes of one call (ApriEditorLettera).
  struct Modi {
    bool documento = false;     // free ".rtf" documents, no model items
    bool modifica = false;      // keys shown and inserted (else replaced on opening)
    bool nuovoModello = false;  // starts empty, saved as a model
    bool successivo = false;    // a run over several elements: "S&uccessivo" and "Esci"
    int modoMail = 0;           // 0 normal, 1 model for the e-mail, 2 text prepared unseen
    bool articoli = false;      // the models of article archives ("mla")
  };
  // Sets the modes and refreshes the menus (the opening steps before showing).
  void ImpostaModi(const Modi& modi, const QString& destinatario);
  // Opens the given file (or starts empty / asks for one), replacing the keys outside edit
  // mode; the steps on showing.
  void PreparaDocumento(const QString& file);

  // The commands, callable without the menus.
  void Nuovo();
  bool ApriFile(const QString& file);  // a missing file is not loaded; the name is taken
  void ApriDialogo(bool modello);
  bool Salva();
  bool SalvaConNome(bool comeModello);
  bool SalvaSelezionato();
  void SostituisciChiavi();
  void VisualDomande();
  void InserisciChiave(int codice);
  void CambiaInserimento();  // "I&nserisci Dati" / "I&nserisci Chiavi"
  bool Stampa();             // the print dialog, then the document; true when printed
  void StampaSu(QPrinter& stampante);
  void InviaEmail();
  void SelezionaTuttoCopia();
  void Trova(const QString& testo);
  void TrovaSuccessivo();

  // --- Generic editing.
  void Annulla();
  void Ripristina();
  // The captions of "&Annulla" and "&Ripristina" with the name of the action they undo or redo.
  QString TestoAnnulla() const;
  QString TestoRipristina() const;
  void Taglia();
  void Incolla();
  // "Incolla &Speciale...": asks plain or rich text, then pastes it.
  void IncollaSpeciale();
  // Pastes the clipboard as plain text or as rich text; false when refused or empty.
  bool IncollaComeTesto(bool testoSemplice);
  // "Sostituisci": the find and replace window, seeded with the selection.
  void Sostituisci();
  // Replaces the selection when it is the text sought, then finds the next one.
  void SostituisciUno(const QString& cerca, const QString& con, bool maiuscole);
  // Replaces every occurrence; returns how many (protected ones are left as they are).
  int SostituisciTutti(const QString& cerca, const QString& con, bool maiuscole);
  // "&Immagine..." and "&Oggetto...": a file chosen and inserted as a picture.
  void InserisciImmagine();
  void InserisciOggetto();
  bool InserisciFileImmagine(const QString& file);
  // "Proprietà Oggetti": the size of the selected picture.
  void ProprietaOggetti();
  bool ImmagineSelezionata() const;
  // Character formatting of the selection (or of the text to be typed).
  // Applies a character change to the selection, or to the typing format without one;
  // protected text refuses it unless the change is the protection itself (anchProtetto).
  void ImpostaCarattere(const std::function<void(QTextCharFormat&)>& modifica,
                        bool anchProtetto = false);
  void ImpostaColore(const QColor& colore, bool sfondo);  // invalid colour: "Automatic"
  void ImpostaNomeCarattere(const QString& famiglia);
  void ImpostaDimensioneCarattere(double punti);
  void CambiaApice(bool sopra);
  void CambiaElenco();
  // "Pr&otetto", "&Disabled", "Nascosto": switches the attribute on the selection.
  void CambiaAttributo(int proprieta);
  // Sets the current paragraph's indents (editor units), as the ruler does.
  void ImpostaRientri(double primaRiga, double sinistro, double destro);
  // A file dropped on the editor: asks to save the changes, then opens it.
  void ApriFileTrascinato(const QString& file);
  // True when a change of the text between the two positions (equal: an insertion there)
  // would touch protected text.
  bool TestoProtetto(int da, int a) const;
  void Chiudi(bool esci);
  // "Salvare le modifiche" for a modified document; false when the person cancelled.
  bool ChiediSalvataggio();

  QString NomeFile() const { return nomeFile_; }
  QString EstensionePredefinita() const { return estensione_; }
  bool Modificato() const;
  bool Stampato() const { return stampato_; }
  bool Uscita() const { return esci_; }
  bool InserisciChiavi() const { return chiavi_; }
  QString TestoSemplice() const;

  QTextEdit* RichEdit1 = nullptr;
  QMenu* MenuChiavi = nullptr;
  QLabel* StatusBar = nullptr;
  QToolBar* ToolBar = nullptr;
  QFontComboBox* FontName = nullptr;
  QComboBox* FontSize = nullptr;
  TRighelloEditor* Ruler = nullptr;

 protected:
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void dragEnterEvent(QDragEnterEvent* evento) override;
  void dropEvent(QDropEvent* evento) override;

 private:
  void CostruisciMenu();
  void AggiornaMenuChiavi();
  void AggiornaStato();
  QString FiltroModelli(bool apertura) const;
  QString FiltroLettere(bool apertura) const;
  QString EstensioneModelloCorrente() const;
  bool ScriviFile(const QString& file, bool soloSelezione);
  void CostruisciBarra();
  void AggiornaAnnulla();
  void AggiornaFormato();
  void NuovoComandoAnnullabile();
  void AzzeraAnnulla();
  // Checks a key that would change the text; false when it must be refused.
  bool TastoConsentito(QKeyEvent* tasto);
  bool SelezioneModificabile() const;
  bool InserisciImmagineDa(const QImage& immagine, const QString& nome);

  // The name the next undo step takes (the editor's own command under way).
  class AzioneAnnullabile {
   public:
    AzioneAnnullabile(TEditorMainForm& editor, const QString& nome);
    ~AzioneAnnullabile();

   private:
    TEditorMainForm& editor_;
  };

  Modi modi_;
  QString destinatario_;
  QString nomeFile_ = QStringLiteral("SenzaNome");
  QString estensione_ = QStringLiteral("rtf");
  QString trovaTesto_;
  bool chiavi_ = false;
  bool stampato_ = false;
  bool esci_ = false;
  bool chiusuraConsentita_ = false;
  QList<QAction*> vociModello_;
  QAction* voceChiudi_ = nullptr;
  QAction* voceEsci_ = nullptr;
  QAction* voceEmail_ = nullptr;
  QAction* voceInserisci_ = nullptr;
  QAction* voceAnnulla_ = nullptr;
  QAction* voceRipristina_ = nullptr;
  QAction* voceProprieta_ = nullptr;
  QAction* voceApice_ = nullptr;
  QAction* vocePedice_ = nullptr;
  QAction* voceElenco_ = nullptr;
  QAction* voceProtetto_ = nullptr;
  QAction* voceDisabilitato_ = nullptr;
  QAction* voceNascosto_ = nullptr;
  QMenu* menuModifica_ = nullptr;
  // Names of the document's undo steps, the last one on top: those that can be undone and
  // those that can be redone.
  std::vector<QString> nomiAnnulla_;
  std::vector<QString> nomiRipristina_;
  QString azioneInCorso_;  // the name the next undo step takes, when set
  QString ultimoTasto_;    // the name of the last editing key (typing or deletion)
  bool aggiornandoFormato_ = false;
  int contatoreImmagini_ = 0;  // names of the pictures inserted, unique in the document
};

// The editor, created on first use and kept until the program ends (null until then).
extern TEditorMainForm* EditorMainForm;
TEditorMainForm& FinestraEditorLettere();
// Frees the editor (the letters' reset calls it).
void LiberaEditorLettere();

// The editor on a file (empty: none): shown modally, or in mail mode 2 only prepared. After
// it, a printed letter that used key 402 raises the progressive number by one. False when the
// person chose "Esci" (the run over the elements stops).
bool ApriEditorLettera(const QString& file, const QString& destinatario, bool nonArticoli,
                       int modoMail, bool documento, bool successivo, bool modifica,
                       bool nuovoModello);
// The editor on a free document for a recipient (may be empty).
void ApriEditorTesti(const QString& destinatario);
// The plain text of the editor's document (the body the e-mail window takes).
QString TestoEditorLettere();

}  // namespace qo
