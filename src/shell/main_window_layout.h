#pragma once

// Layout of the main window: the header panel with its pictures, the exit button and the
// status labels, the work-area pages with the section headers above their tool bars, the
// status bar, the saved geometry, the colours and the user's choice of tool-button
// groups. The routines act on the one main window (Form1) and do nothing without it.

#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <vector>

namespace qo {

// A vertical two-colour gradient (the header background and the band under the pages),
// painted through its palette so that every routine that sets a gradient brush on it is
// honoured.
class TGradiente : public QWidget {
  Q_OBJECT

 public:
  explicit TGradiente(QWidget* parent = nullptr);
  // Colours as stored colour numbers (0x00BBGGRR).
  void ImpostaColori(int inizio, int fine);
  int ColoreInizio() const;
  int ColoreFine() const;
};

// The tabs of the work-area pages: all of one width, or sized by their captions (0).
class TLinguette : public QTabBar {
  Q_OBJECT

 public:
  explicit TLinguette(QWidget* parent = nullptr);
  void ImpostaLarghezzaLinguette(int larghezza);
  int LarghezzaLinguette() const { return larghezza_; }

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;

 private:
  int larghezza_ = 0;
};

// The work-area page control.
class TPageControl : public QTabWidget {
  Q_OBJECT

 public:
  explicit TPageControl(QWidget* parent = nullptr);
  TLinguette* Linguette() const;
};

// A row of titled sections above a tool bar; section 0 is a margin.
class THeaderControl : public QWidget {
  Q_OBJECT

 public:
  explicit THeaderControl(int sezioni, QWidget* parent = nullptr);
  int NumeroSezioni() const { return static_cast<int>(larghezze_.size()); }
  int Larghezza(int sezione) const;
  void ImpostaLarghezza(int sezione, int larghezza);
  QString Testo(int sezione) const;
  void ImpostaTesto(int sezione, const QString& testo);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> larghezze_;
  QStringList testi_;
};

void RipristinaPosizioneFinestra();
void SalvaPosizioneFinestra();
void DisponiPagine();
// The pages' height as the person left it, without the room of a sideways scroll bar.
int AltezzaPaginePersona();
void DisponiPannelloTitolo();
void CaricaImmagineTitolo(int tipo);
void AggiornaImmagineTitolo();
void AggiornaColoriPrincipale();
void AggiornaPannelliPrincipali();
void DisponiIntestazioniBarre();
// A section width of 0 or less becomes 50 and marks the header hidden.
int LarghezzaSezione(int larghezza, bool& visibile);

void AggiornaTestiStato();
void ImpostaPannelloStato(int pannello, const QString& testo, int& totale);
QString SuffissoVersioneStore();

void ApplicaSpunteMenu();
void ApplicaSceltaPulsanti();
void SalvaSpunteMenu();
// Reads position posizione (1-based, advanced by one) of a "S"/"N" string: true unless
// the position exists and holds "N".
bool LeggiSpuntaSN(const QString& scelte, int& posizione);
bool LeggiAbilitazioneSN(const QString& scelte, int& posizione);
// Appends "S" or "N" to a choice string.
void AggiungiSpuntaSN(QString& scelte, bool flag);

}  // namespace qo
