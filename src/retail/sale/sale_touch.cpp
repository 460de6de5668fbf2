// The touch pages' rules: the places of their buttons and keys, and the texts they show.

#include "retail/sale/sale_touch.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "retail/completion/loyalty_points.h"
#include "retail/sale/sale_state.h"
#include "retail/sale/sale_window.h"

#include <cmath>

namespace qo {

// Works out the layout and label texts of the touch pages from plain values. The layout splits the
// width beside the document group into four equal button columns, and the keypad into nine key
// columns plus a wider or equal "Invio". The text routines read the sale's state, but
// TestoTotaleTouch also clears the voucher on a return, so it must run before RigaPuntiTouch if
// the points line is to leave that voucher out.
GeometriaTouchVendita CalcolaGeometriaTouch(int larghezzaPagina, int larghezzaGruppo,
                                            int larghezzaTastierino) {
  GeometriaTouchVendita g;
  g.Pannello = int(std::lround(larghezzaPagina * 0.7));
  // With a page of 1000 and a group of 200, Pannello is 700 and w is (700 - 200 - 12) / 4 = 122.
  g.w = (g.Pannello - larghezzaGruppo - 12) / 4;
  const int w = g.w;
  const int h = AltezzaTastoTouchVendita;
  const int a1 = AltoPrimaRigaTouchVendita;
  const int a2 = AltoSecondaRigaTouchVendita;
  g.Ricerca = QRect(3, a1, w, a2 + h - a1);
  g.Scontrino = QRect(w + 6, a1, w, h);
  g.Scarica = QRect(w + 6, a2, w, h);
  g.CancellaRiga = QRect(w + w + 9, a1, w, h);
  g.Azzera = QRect(w + w + 9, a2, w, h);
  g.Reso = QRect(w + w + w + 12, a1, w, h);
  g.Sospendi = QRect(w + w + w + 12, a2, w, h);
  g.FontScarica = w > 134 ? 14 : 12;

  g.k = (larghezzaTastierino - 38) / 10;
  int sinistra = 10;
  for (std::size_t i = 0; i < 9; ++i) {
    g.TastiAlti[i] = QRect(sinistra, a1, g.k, h);
    g.TastiBassi[i] = QRect(sinistra, a2, g.k, h);
    sinistra += g.k + 2;
  }
  // Takes the pixels lost in the division for g.k: at a width of 445 a key is 40 wide, sinistra
  // ends at 388 and this key gets 47.
  g.Invio = QRect(sinistra, a1, larghezzaTastierino - 10 - sinistra, a2 + h - a1);
  return g;
}

QString TestoTotaleTouch(StatoVendita& s) {
  // A return uses no voucher.
  if (s.ResoOk && s.BuonoScelto > 0) {
    s.BuonoScelto = 0;
    s.TestoBuonoScelto.clear();
  }
  const QString totale = ImportoStd(s.TotaleVendita).trimmed();
  // An applied voucher is already in TotaleVendita; subtracting it again would count it twice.
  if (s.BuonoScelto <= 0 || s.BuonoApplicato) return totale;
  const double buono = LeggiValoreBuono(s.BuonoScelto);
  return totale + QLatin1Char('-') + ImportoStd(buono).trimmed() + QLatin1Char('=') +
         ImportoStd(s.TotaleVendita - buono).trimmed();
}

QString RigaPuntiTouch(const StatoVendita& s, const QString& puntiTesto) {
  const QString punti =
      FormattaNumero(CodFormatoPunti, false, ConvertiReale(puntiTesto, CodFormatoPunti)).trimmed();
  QString riga;
  if (CampoClienteScontrinoOk && !s.TestoClienteScontrino.trimmed().isEmpty())
    riga = s.TestoClienteScontrino + QStringLiteral(" Punti: ") + punti;
  else
    riga = QStringLiteral("Punti : ") + punti;
  if (s.BuonoScelto > 0) riga += QStringLiteral(" - ") + s.TestoBuonoScelto;
  return riga;
}

QString ClienteTouch(const QString& riferimento, bool riferimentoDelModo, int modoVendita) {
  QString cliente = riferimento.trimmed();
  if (riferimentoDelModo || cliente == RiferimentoPredefinitoVendita(modoVendita).trimmed())
    cliente.clear();
  return cliente.isEmpty() ? QStringLiteral("Cliente:") : cliente;
}

}  // namespace qo
