/*
 * Applies a computed menu state to the main window: each entry goes by name to a page tab, a menu
 * item, a tool button or both of the last two, and the section texts go to the headers. A property
 * without a value leaves the control as it is, and names the window does not have are passed over,
 * so a state may be partial.
 */
#include "shell/main_window_menu_state.h"

#include "shell/main_window.h"
#include "shell/main_window_layout.h"
#include "shell/menu_visibility_rules.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

namespace {

THeaderControl* ControlloIntestazione(TForm1& finestra, Intestazione intestazione) {
  switch (intestazione) {
    case Intestazione::Vendite:
      return finestra.HeaderControl1_Vend;
    case Intestazione::Acquisti:
      return finestra.HeaderControl3_Acqu;
    case Intestazione::Anagrafica:
      return finestra.HeaderControl2_Anag;
    case Intestazione::EstrattiConto:
      return finestra.HeaderControl4_Estc;
  }
  // Reached only by a value outside the enumeration; ApplicaStatoMenu skips a null header.
  return nullptr;
}

// Matches the page by its object name, not its caption. Hiding the tab keeps the page and its
// index in place.
void MostraScheda(TForm1& finestra, const StatoVoce& v) {
  QTabWidget* pagine = finestra.PageControl1;
  if (!pagine || !v.visibile) return;
  for (int i = 0; i < pagine->count(); ++i)
    if (pagine->widget(i)->objectName() == v.nome) pagine->setTabVisible(i, *v.visibile);
}

void ApplicaAVoce(QAction& a, const StatoVoce& v) {
  if (v.visibile) a.setVisible(*v.visibile);
  if (v.abilitata) a.setEnabled(*v.abilitata);
  if (v.testo) a.setText(*v.testo);
  if (v.suggerimento) a.setToolTip(*v.suggerimento);
  if (v.immagine) a.setProperty("ImageIndex", *v.immagine);
}

void ApplicaAPulsante(QToolButton& b, const StatoVoce& v) {
  if (v.visibile) b.setVisible(*v.visibile);
  if (v.abilitata) b.setEnabled(*v.abilitata);
  if (v.testo) b.setText(*v.testo);
  if (v.suggerimento) b.setToolTip(*v.suggerimento);
  // Runs after the text is set, because it uses the new caption, and it replaces a plain tooltip
  // set above: title "Nuovo" with text " Cliente " gives "Nuovo: Cliente".
  if (v.titoloSuggerimento)
    b.setToolTip(*v.titoloSuggerimento + QStringLiteral(": ") + b.text().trimmed());
  if (v.immagine) b.setProperty("ImageIndex", *v.immagine);
}

}  // namespace

void ApplicaStatoMenu(TForm1& finestra, const StatoMenu& stato) {
  for (const StatoVoce& v : stato.voci) {
    if (v.destinazione == DestinazioneVoce::Scheda) {
      MostraScheda(finestra, v);
      continue;
    }
    // The two exclusions are tested apart, so an entry that is neither SoloPulsante nor SoloVoce
    // reaches both the menu item and the button.
    if (v.destinazione != DestinazioneVoce::SoloPulsante)
      if (QAction* a = finestra.Voce(v.nome)) ApplicaAVoce(*a, v);
    if (v.destinazione != DestinazioneVoce::SoloVoce)
      if (QToolButton* b = finestra.Pulsante(v.nome)) ApplicaAPulsante(*b, v);
  }
  for (const TestoSezione& t : stato.sezioni)
    if (THeaderControl* h = ControlloIntestazione(finestra, t.intestazione))
      h->ImpostaTesto(t.sezione, t.testo);
}

// An item that does not exist counts as unticked.
bool VoceSpuntata(const TForm1& finestra, const QString& nome) {
  const QAction* a = finestra.Voce(nome);
  return a && a->isChecked();
}

}  // namespace qo
