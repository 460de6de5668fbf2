#pragma once

// The help: HTML pages in the manual folder (Altri/Manuale) with a topic tree read from the
// index "IndiceHelp.txt". Every window's help command calls ApriHelp with its page; a
// missing page shows the introduction and leaves a line in "Arg_Help.dat" of the Sys folder,
// so that the manual can be completed.

#include "foundation/windows/modal_window.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <vector>

class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class QTextEdit;

namespace qo {

inline const QString IndiceHelp = QStringLiteral("IndiceHelp.txt");
inline const QString PaginaIntroduzioneHelp = QStringLiteral("introduzione.html");
inline const QString FileArgomentiMancanti = QStringLiteral("Arg_Help.dat");
inline const QString LinkHelpVuoto = QStringLiteral("  ...  ");
constexpr int NumeroLinkHelp = 900;

// The page of each link number 1..900 (index 0 unused), filled when the window opens.
extern std::array<QString, NumeroLinkHelp + 1> TabellaLinkHelp;
extern QString FileIndiceHelp;
extern QString PaginaHelpCorrente;
// Puts the three globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoHelp();

// Information text n ("q_" + base, or base, numbered help page) in a rich-text box of another
// window; nothing when it is the one loaded last, a negative n loads the last file again.
void CaricaInfoRtf(QTextEdit* casella, bool carica, const QString& base, int n);
// The same for the boxes of the extended rich-text kind (the program has one kind of box).
inline void CaricaInfoRtfJv(QTextEdit* casella, bool carica, const QString& base, int n) {
  CaricaInfoRtf(casella, carica, base, n);
}

// The help window on the page (".html" added when it has no extension); a blank name opens
// the introduction.
void ApriHelp(const QString& pagina);
void ApriIntroduzioneHelp();
void MostraFinestraHelp(const QString& caption, const QString& indice, const QString& pagina);
// Full path of a help file in the manual folder (subfolders of the name kept).
QString PercorsoPaginaHelp(const QString& file);
// Appends "date time -> page" to the missing-topic log; a log that cannot be written is
// skipped.
void RegistraArgomentoMancante(const QString& pagina);
// TabellaLinkHelp[numero], or ">>Err:" + numero outside 1..900.
QString LinkHelp(int numero);
// The text trimmed of characters below 33, or "  ...  " when nothing is left.
QString TestoLinkHelp(const QString& testo);

// One node of the index: its depth (leading tabs), number, title and page.
struct NodoIndiceHelp {
  int livello = 0;
  int numero = 0;
  QString titolo;
  QString pagina;
};
std::vector<NodoIndiceHelp> DecodificaIndiceHelp(const QStringList& righe);

// The "Leggi" dialog of "Modifica Link": true when confirmed, with both texts replaced.
bool ModificaLinkHelp(QString& titolo, QString& pagina);

class TFormHelp : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormHelp(QWidget* genitore = nullptr);

  QTreeWidget* TreeView1;
  QTextBrowser* WebBrowser1;
  QPushButton* Button_Indietro;
  QPushButton* Button_Avanti;
  QPushButton* Button_Esplora;
  QPushButton* Button_Stampa;
  QAction* Espandi1;
  QAction* ModificaLink1;

  void CaricaIndiceHelp();
  void MostraPaginaHelp(const QString& pagina);
  void NavigaHelp(const QString& percorso);
  void MostraLinkHelp(int numero);

  void TreeView1Click();
  void Button_EsploraClick();
  void Button_StampaClick();
  void ModificaLink1Click();
  void WebBrowser1Link(const QUrl& indirizzo);
};

class TFormLeggiNomeLink : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLeggiNomeLink(QWidget* genitore = nullptr);

  QLineEdit* Edit_Nome;
  QLineEdit* Edit_Link;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  void SpeedButton2Click();
};

}  // namespace qo
