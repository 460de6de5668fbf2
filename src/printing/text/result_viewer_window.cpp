/*
 * Shows text in a plain box that can be printed, saved elsewhere or, for an editable file, written
 * back. The functions at the end build the window on the stack, set its buttons and flags, run it
 * modally and read confermato or stampato once it has closed. The button handlers depend on those
 * flags: fileDaScrivere decides whether "OK" writes, soloStampa whether a print closes the window.
 * Printing, saving and writing back all take their lines from Righe().
 */
#include "printing/text/result_viewer_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/font_styles.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/colours.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/plain_text_print.h"
#include "registry/tables/file_helpers.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

TFormAgg::TFormAgg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAgg"));
  setWindowTitle(QStringLiteral("Aggiornamenti"));
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  // Placeholder text: VisualizzaTesto and VisualizzaMemo both replace it before the window is
  // used.
  Memo1->setPlainText(QStringLiteral("File non trovato."));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont courier(QStringLiteral("Courier New"), 9);
  courier.setStyleHint(QFont::Monospace);
  Memo1->setFont(courier);
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Salva = CreaControllo<QPushButton>(this, "BitBtn_Salva", QStringLiteral("Salva con Nome"));
  SpeedButton_Cartella =
      CreaControllo<QPushButton>(this, "SpeedButton_Cartella", QStringLiteral("..."));
  SpeedButton_Cartella->setToolTip(QStringLiteral("Apre la cartella di \"Scambio\""));
  platform::LayoutFinestra(
      this, {Memo1, platform::LayoutRiga({SpeedButton_Cartella, BitBtn_Salva, platform::Elastico{},
                                          BitBtn_Stampa, BitBtn_OK, BitBtn_Chiudi})});
  resize(760, 560);
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_OK, &QPushButton::clicked, this, &TFormAgg::BitBtn_OKClick);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormAgg::BitBtn_StampaClick);
  connect(BitBtn_Salva, &QPushButton::clicked, this, &TFormAgg::BitBtn_SalvaClick);
  connect(SpeedButton_Cartella, &QPushButton::clicked, this, &TFormAgg::SpeedButton_CartellaClick);
}

void TFormAgg::showEvent(QShowEvent* evento) {
  RipristinaGeometriaForm(*this);
  QDialog::showEvent(evento);
}

// accept(), reject() and the title bar's close all end here, so the geometry is stored however the
// window is closed.
void TFormAgg::done(int esito) {
  SalvaGeometriaForm(*this);
  QDialog::done(esito);
}

// A text "a\nb\n" splits into "a", "b" and an empty string, and the last is dropped. Only one
// goes: "a\n\n" keeps its blank second line. An empty box gives an empty list.
QStringList TFormAgg::Righe() const {
  QStringList righe = Memo1->toPlainText().split(u'\n');
  // The box shows no line after a final line end.
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  return righe;
}

// Works line by line, so the number of lines stays the same while indentation and columns aligned
// with blanks shrink. "OK" writes through here; "Salva con Nome" writes the lines as they stand in
// the box.
QStringList RigheRiscritte(const QStringList& righe) {
  QStringList uscita;
  uscita.reserve(righe.size());
  for (const QString& riga : righe) {
    uscita << RiduciSpazi(riga);
  }
  return uscita;
}

void TFormAgg::BitBtn_OKClick() {
  if (!fileDaScrivere.isEmpty()) {
    QString errore;
    if (!platform::SalvaRigheTesto(fileDaScrivere, RigheRiscritte(Righe()), &errore)) {
      // Reported, and the window stays open with the text, so nothing typed is lost.
      MostraErrore(QStringLiteral("Il file ") + fileDaScrivere +
                   QStringLiteral(" non può essere scritto: ") + errore);
      return;
    }
  }
  // Reached only when there was nothing to write or the write succeeded, because VisualizzaTesto
  // returns this flag as its result.
  confermato = true;
  accept();
}

void TFormAgg::BitBtn_StampaClick() {
  // A copy, so the size in use changes the paper and not the box. A size of zero or less keeps the
  // box's own.
  QFont carattere = Memo1->font();
  if (DimCarattereInUso > 0) carattere.setPointSize(DimCarattereInUso);
  // A cancelled dialog and a failed print look the same here: the window stays open and stampato
  // keeps its value.
  if (!StampaRigheConDialogo(Righe(), carattere, windowTitle())) return;
  stampato = true;
  if (soloStampa) accept();
}

void TFormAgg::BitBtn_SalvaClick() {
  if (!ScegliFile(QStringLiteral("Salva "), QString(), QString(), SceltaFileSalva,
                  QStringLiteral("File testo|*.txt|Tutti *.*|*.*"), QStringLiteral("txt"),
                  CartellaScambio()))
    return;
  // The choice comes back in the shared NomeFileScelto; the local copy keeps one name through the
  // confirmation, the write and the message.
  const QString file = NomeFileScelto;
  if (!ConfermaRiscrittura(file)) return;
  QString errore;
  if (!platform::SalvaRigheTesto(file, Righe(), &errore))
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere scritto: ") +
                 errore);
}

void TFormAgg::SpeedButton_CartellaClick() {
  EsploraCartella(CartellaScambio());
}

namespace {

// The button still has the window's ordinary font, which here takes the place of the Courier New
// set by the constructor.
void ApplicaCarattereFinestra(TFormAgg& f) {
  f.Memo1->setFont(f.BitBtn_Stampa->font());
}

void ImpostaACapo(TFormAgg& f, bool senzaACapo) {
  f.Memo1->setLineWrapMode(senzaACapo ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  f.Memo1->setHorizontalScrollBarPolicy(senzaACapo ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

QString TitoloFinestra(const QString& titolo) {
  QString caption;
  PrefissoCaption(titolo, caption);
  return caption;
}

}  // namespace

// testo has two meanings: a file path when eFile is set, the content itself otherwise.
bool VisualizzaTesto(const QString& titolo, const QString& testo, bool modificabile,
                     bool pulsanteStampa, bool carattereProprio, bool senzaACapo, bool eFile) {
  TFormAgg f;
  f.setWindowTitle(TitoloFinestra(titolo));
  if (eFile) {
    QStringList righe;
    if (platform::LeggiRigheTesto(testo, righe))
      f.Memo1->setPlainText(righe.join(u'\n'));
    else
      f.Memo1->setPlainText(QStringLiteral("<Vuoto> ") + f.windowTitle());
    platform::LeggiRisultatoIO();
  } else {
    f.Memo1->setPlainText(testo);
  }
  if (!carattereProprio) ApplicaCarattereFinestra(f);
  // Both flags are needed. With modificabile alone the box accepts typing, but the edits last only
  // as long as the window.
  const bool conOk = modificabile && eFile;
  f.BitBtn_OK->setVisible(conOk);
  f.BitBtn_Salva->setVisible(conOk);
  f.SpeedButton_Cartella->setVisible(conOk);
  f.BitBtn_Stampa->setVisible(pulsanteStampa);
  ImpostaACapo(f, senzaACapo);
  f.Memo1->setReadOnly(!modificabile);
  if (conOk) f.fileDaScrivere = testo;
  f.Memo1->setFocus();
  platform::MostraModale(f);
  return f.confermato;
}

void VisualizzaStorico(const QString& titolo, const QString& nomeFile) {
  if (nomeFile.trimmed().isEmpty()) return;
  QString senzaAcceleratori = titolo;
  senzaAcceleratori.remove(u'&');
  // The flags in order: read-only, with the print button, in the window's font, without wrapping,
  // and the second argument taken as a file.
  VisualizzaTesto(QStringLiteral("Storico \"") + senzaAcceleratori + u'"',
                  PercorsoFileDati(nomeFile.trimmed()), false, true, false, true, true);
}

bool VisualizzaMemo(const QString& testoSorgente, const QString& titolo, bool salvaModificaOk,
                    bool senzaACapo, bool stampaSubito, const QString& nomeCarattere,
                    int coloreCarattere, int stileCarattere, int dimensioneCarattere) {
  TFormAgg f;
  f.setWindowTitle(TitoloFinestra(titolo));
  f.Memo1->setPlainText(testoSorgente);
  // When either test fails the style and colour are ignored too, and the constructor's Courier New
  // at 9 points stays.
  if (dimensioneCarattere > 1 && !nomeCarattere.trimmed().isEmpty()) {
    QFont carattere(nomeCarattere.trimmed(), dimensioneCarattere);
    const StileFont stile = StileFontDaIntero(stileCarattere);
    carattere.setBold(stile.grassetto);
    carattere.setItalic(stile.corsivo);
    carattere.setUnderline(stile.sottolineato);
    carattere.setStrikeOut(stile.barrato);
    f.Memo1->setFont(carattere);
    QPalette tavolozza = f.Memo1->palette();
    // Colours are stored blue-green-red.
    tavolozza.setColor(QPalette::Text, platform::ColoreDaBgr(coloreCarattere));
    f.Memo1->setPalette(tavolozza);
  }
  // Makes a successful print close the window, so that a true result follows directly from
  // printing.
  f.soloStampa = true;
  f.BitBtn_OK->setVisible(false);
  f.BitBtn_Stampa->setVisible(true);
  f.BitBtn_Salva->setVisible(salvaModificaOk);
  f.SpeedButton_Cartella->setVisible(salvaModificaOk);
  ImpostaACapo(f, senzaACapo);
  // Edits are not handed back to the caller: they can be printed or saved under another name, and
  // otherwise go with the window.
  f.Memo1->setReadOnly(!salvaModificaOk);
  if (stampaSubito) {
    // The handler runs on a window that is never shown; the box only supplies the lines, the font
    // and the job title's owner.
    f.BitBtn_StampaClick();
    return f.stampato;
  }
  platform::MostraModale(f);
  return f.stampato;
}

}  // namespace qo
