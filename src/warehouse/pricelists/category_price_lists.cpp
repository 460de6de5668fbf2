/*
 * Keeps the category table of one customer at a time in memory and moves it to and from that
 * customer's text file. The table counts as current only when both element 0 and
 * FileListiniCategoriaCaricato match the request; otherwise LeggiListinoCategoria loads it again.
 * The editing window changes the same global array directly, then calls SalvaListiniCategoria.
 */
#include "warehouse/pricelists/category_price_lists.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

namespace qo {

std::array<std::int32_t, MaxCategorieListino + 1> ListiniCategoria{};

namespace {

// ApriListinoCategorie checks the same upper limit with its own literal, so the two must change
// together.
constexpr std::int32_t UltimoClienteLxc = 99999998;

// The file the table was loaded from: the same customer code in another company's archives
// folder is another customer, whose table is read again.
QString FileListiniCategoriaCaricato;

}  // namespace

QString NomeFileListiniCategoria(std::int32_t cliente) {
  return PercorsoCompleto(
      DirArchivi, QStringLiteral("LixCat_") + QString::number(cliente) + QStringLiteral(".Lxc"));
}

int LeggiListinoCategoria(std::int32_t cliente, int categoria) {
  if (!ListiniCategorieOk || cliente < 1 || cliente > UltimoClienteLxc || categoria < 1 ||
      categoria > MaxCategorieListino)
    return 6;
  // Comparing the path as well as the code notices a change of DirArchivi.
  if (ListiniCategoria[0] != cliente ||
      FileListiniCategoriaCaricato != NomeFileListiniCategoria(cliente))
    CaricaListiniCategoria(cliente);
  return ListiniCategoria[static_cast<std::size_t>(categoria)];
}

void CaricaListiniCategoria(std::int32_t cliente) {
  ListiniCategoria.fill(0);
  // Both marks are set before the file is read, so a customer without a file counts as loaded and
  // later lookups do not go to the disk again.
  ListiniCategoria[0] = cliente;
  const QString percorso = NomeFileListiniCategoria(cliente);
  FileListiniCategoriaCaricato = percorso;
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe)) return;
  bool errore = false;
  int k = 0;
  for (const QString& riga : righe) {
    // A file that lacks the end line is simply read to its last line.
    if (riga == FineFileListiniCategoria) break;
    ++k;
    // Lines past the last category are read and ignored.
    if (k > MaxCategorieListino) continue;
    ListiniCategoria[static_cast<std::size_t>(k)] = ConvertiInteroFlag(riga, errore);
  }
  SegnalaDatiErrati(errore, QStringLiteral("Leggi Listini per Categoria"));
}

// Trailing zeros are dropped, while zeros in between stay, because a line's position is its
// category. With 3 for category 1 and 5 for category 4 the lines are 3, 0, 0, 5 and the end line;
// an empty table gives 0 and the end line.
QStringList RigheFileListiniCategoria(const std::array<std::int32_t, MaxCategorieListino + 1>& t) {
  int n = 1;
  for (int k = MaxCategorieListino; k >= 2; --k)
    if (t[static_cast<std::size_t>(k)] != 0) {
      n = k;
      break;
    }
  QStringList righe;
  righe.reserve(n + 1);
  for (int k = 1; k <= n; ++k) righe << QString::number(t[static_cast<std::size_t>(k)]);
  righe << FineFileListiniCategoria;
  return righe;
}

bool SalvaListiniCategoria() {
  const QString percorso = NomeFileListiniCategoria(ListiniCategoria[0]);
  QString errore;
  if (platform::SalvaRigheTesto(percorso, RigheFileListiniCategoria(ListiniCategoria), &errore)) {
    // Marks the array as current for this path, so the next lookup uses it without reading the
    // file back.
    FileListiniCategoriaCaricato = percorso;
    return true;
  }
  // No valid customer has code 0, so this mismatch forces the reload.
  ListiniCategoria[0] = 0;
  MostraErrore(QStringLiteral("Listino per Categorie non salvato (") + percorso +
               QStringLiteral("): ") + errore);
  return false;
}

// For example " 3 " becomes "3", and "71" becomes empty.
QString NormalizzaListinoCella(const QString& testo) {
  const QString pulito = TogliControlli(testo).trimmed();
  static const QString ammessi = QStringLiteral("123457");
  // A list number is one digit: "6" (none), "9" or "71" would price nothing.
  if (pulito.size() != 1 || !ammessi.contains(pulito.at(0))) return QString();
  return pulito;
}

// Clearing both marks makes the next valid lookup load from disk.
void AzzeraStatoListiniCategoria() {
  ListiniCategoria.fill(0);
  FileListiniCategoriaCaricato.clear();
}

}  // namespace qo
