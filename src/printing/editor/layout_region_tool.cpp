#include "printing/editor/layout_region_tool.h"

#include "printing/editor/layout_editor_tables.h"

#include <cmath>

namespace qo {

bool RegioneValida(const RegioneModulo& r) {
  if (r.DaX > r.AX || r.AX <= 0 || r.DaY > r.AY || r.AY <= 0) return false;
  if (r.Operazione == OperazioneRegione::Azzera) return true;
  if (r.QuantitaX != 0) return true;
  return r.Operazione == OperazioneRegione::Trasla && r.AsseY && r.QuantitaY != 0;
}

namespace {

struct ErContesto {
  const RegioneModulo& r;
  double f;  // the reduction factor
  // A point at (0, 0) is a placement not in use: it is in no region (clearing from the
  // page's corner must not take every item that has only one placement).
  bool Dentro(double x, double y) const {
    if (x == 0 && y == 0) return false;
    return x >= r.DaX && x <= r.AX && y >= r.DaY && y <= r.AY;
  }
  // One point of an item or a figure, with the length and font size of its placement when
  // it has them.
  void Punto(double& x, double& y, double* lunghezza, std::int32_t* dimensione) const {
    if (!Dentro(x, y)) return;
    if (r.Operazione == OperazioneRegione::Trasla) {
      if (r.AsseX && x != 0) x += r.QuantitaX;
      if (r.AsseY && y != 0) y += r.QuantitaY;
      return;
    }
    if (r.AsseX) {
      if (x != 0) x *= f;
      if (lunghezza) *lunghezza *= f;
      if (dimensione)
        *dimensione = static_cast<std::int32_t>(std::lround(*dimensione * std::sqrt(f)));
    }
    if (r.AsseY && y != 0) y *= f;
  }
};

int ErScala(int v, double f) {
  return static_cast<int>(std::lround(v * f));
}

}  // namespace

bool TrasformaRegioneModulo(TParametriDocumento& p, const RegioneModulo& r) {
  if (!RegioneValida(r)) return false;
  const ErContesto c{r, 1 - r.QuantitaX / 100};
  for (int tabella : {1, 2, 3, 4, 5, 6, 10}) {
    RecParDoc2* sezione = SezioneTabella(p, tabella);
    for (int i = 1; i <= VociTabella(tabella); ++i) {
      RecParDoc2& v = sezione[i];
      if (r.Operazione == OperazioneRegione::Azzera) {
        if (c.Dentro(v.x1, v.y1) || c.Dentro(v.x2, v.y2)) v = RecParDoc2{};
        continue;
      }
      c.Punto(v.x1, v.y1, &v.Lung1, &v.Size1);
      c.Punto(v.x2, v.y2, &v.Lung2, &v.Size2);
      c.Punto(v.xCodBar, v.yCodBar, nullptr, nullptr);
    }
  }
  for (int i = 1; i <= NumeroFigure; ++i) {
    RecFigura& f = p.FigureSchema[i];
    if (r.Operazione == OperazioneRegione::Azzera) {
      if (c.Dentro(f.X1, f.Y1) || c.Dentro(f.X2, f.Y2)) f = RecFigura{};
      continue;
    }
    // Both corners are judged where they were before either moves.
    const bool primo = c.Dentro(f.X1, f.Y1), secondo = c.Dentro(f.X2, f.Y2);
    if (primo) c.Punto(f.X1, f.Y1, nullptr, nullptr);
    if (secondo) c.Punto(f.X2, f.Y2, nullptr, nullptr);
  }
  if (r.Operazione != OperazioneRegione::Riduci) return true;
  const double f = c.f;
  if (r.AsseX && r.DaX <= 1 && r.AX >= p.LarghezzaFoglio) {
    p.LarghezzaFoglio = ErScala(p.LarghezzaFoglio, f);
    p.SpazioSinistro = ErScala(p.SpazioSinistro, f);
    for (int n = 1; n <= NumeroImmagini; ++n) {
      p.ImmaginiModulo[n].X1 = ErScala(p.ImmaginiModulo[n].X1, f);
      p.ImmaginiModulo[n].X2 = ErScala(p.ImmaginiModulo[n].X2, f);
    }
  }
  // A sheet height under 2 stands for the A4 proportion of the width.
  const double altezza = p.AltezzaFoglio < 2 ? p.LarghezzaFoglio * 297.0 / 210.0 : p.AltezzaFoglio;
  if (r.AsseY && r.DaY <= 1 && r.AY >= altezza) {
    p.AltezzaFoglio = ErScala(p.AltezzaFoglio, f);
    p.SpazioIniziale = ErScala(p.SpazioIniziale, f);
    p.YInizioDettaglio = ErScala(p.YInizioDettaglio, f);
    p.YFineDettaglio = ErScala(p.YFineDettaglio, f);
    for (int n = 1; n <= NumeroImmagini; ++n) {
      p.ImmaginiModulo[n].Y1 = ErScala(p.ImmaginiModulo[n].Y1, f);
      p.ImmaginiModulo[n].Y2 = ErScala(p.ImmaginiModulo[n].Y2, f);
    }
    p.PassoDettaglio *= f;
  }
  return true;
}

}  // namespace qo
