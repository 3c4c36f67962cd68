#!/usr/bin/perl
# Checks cmake/picture_to_resource.pl: the bytes it writes for small pictures of each
# format, the layout each number of colours gets and that it reads back as drawn, that
# every picture under resources/pictures/ converts, and that malformed
# pictures are refused with an error naming the line and leave no output behind.
#
#   perl cmake/picture_to_resource_test.pl
#
# Prints one line a failed check and exits non-zero if there was any.
use strict;
use warnings;

my $here = $0 =~ m{^(.*)[/\\]} ? $1 : '.';
my $tool = "$here/picture_to_resource.pl";
my $pictures = "$here/../resources/pictures";
my $dir = ($ENV{TMPDIR} // '/tmp') . "/picture_to_resource_test.$$";
mkdir $dir or die "$dir: $!\n";
END { if (defined $dir) { unlink glob "$dir/*"; rmdir $dir } }

my $failures = 0;
sub failed { print "FAIL $_[0]\n"; $failures++ }

sub quoted { my ($s) = @_; $s =~ s/'/'\\''/g; return "'$s'" }

# Runs the converter on TEXT; returns its exit status, its messages and the output's bytes.
sub convert {
    my ($text, $output_name) = @_;
    my ($input, $output) = ("$dir/picture.txt", "$dir/$output_name");
    unlink $output;
    open my $f, '>', $input or die "$input: $!\n";
    print {$f} $text;
    close $f;
    my $messages = `${\quoted($^X)} ${\quoted($tool)} ${\quoted($input)} ${\quoted($output)} 2>&1`;
    my $status = $?;
    my $bytes;
    if (open my $o, '<:raw', $output) { local $/; $bytes = <$o>; close $o }
    return ($status, $messages, $bytes);
}

sub hex_of { return join ' ', map { sprintf '%02X', $_ } unpack 'C*', $_[0] // '' }

# Exact files, written out by hand from the formats' layout: rows bottom-up and padded to
# 4 bytes, colours as blue-green-red, masks most significant bit first.
my @exact = (
    ['24-bit bitmap, odd row length padded', 'x.bmp', <<'EOF',
format bmp
R = FF0000
G = 00FF00
image 2 2
RG
GR
EOF
     '42 4D 46 00 00 00 00 00 00 00 36 00 00 00'
     . ' 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 00 00 00 00 10 00 00 00'
     . ' 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00'
     . ' 00 FF 00 00 00 FF 00 00'     # bottom row GR
     . ' 00 00 FF 00 FF 00 00 00'],   # top row RG
    ['icon: 32-bit colour with alpha, then the AND mask', 'x.ico', <<'EOF',
format ico
. = transparent
R = FF0000
image 2 2
.R
RR
EOF
     '00 00 01 00 01 00'
     . ' 02 02 00 00 01 00 20 00 40 00 00 00 16 00 00 00'
     . ' 28 00 00 00 02 00 00 00 04 00 00 00 01 00 20 00 00 00 00 00 18 00 00 00'
     . ' 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00'
     . ' 00 00 FF FF 00 00 FF FF'     # bottom row RR
     . ' 00 00 00 00 00 00 FF FF'     # top row .R
     . ' 00 00 00 00 80 00 00 00'],   # AND mask: bottom row opaque, top row 10
    ['bitmap: 4 bits and a colour table where that is smaller, colours as they first appear', 'x.bmp', <<'EOF',
format bmp
R = FF0000
G = 00FF00
B = 0000FF
image 8 4
RRRRRRRR
GGGGGGGG
RGRGRGRG
BBBBBBBB
EOF
     '42 4D 52 00 00 00 00 00 00 00 42 00 00 00'
     . ' 28 00 00 00 08 00 00 00 04 00 00 00 01 00 04 00 00 00 00 00 10 00 00 00'
     . ' 13 0B 00 00 13 0B 00 00 03 00 00 00 00 00 00 00'     # three colours used
     . ' 00 00 FF 00 00 FF 00 00 FF 00 00 00'   # R G B, and no more
     . ' 22 22 22 22'                 # bottom row B
     . ' 01 01 01 01'                 # RGRGRGRG
     . ' 11 11 11 11'                 # G
     . ' 00 00 00 00'],               # top row R
    ['monochrome cursor: hot spot, palette, XOR then AND', 'x.cur', <<'EOF',
format cur
hotspot 1 0
K = 000000
W = FFFFFF
. = transparent
~ = invert
image 2 2
KW
.~
EOF
     '00 00 02 00 01 00'
     . ' 02 02 02 00 01 00 00 00 40 00 00 00 16 00 00 00'
     . ' 28 00 00 00 02 00 00 00 04 00 00 00 01 00 01 00 00 00 00 00 10 00 00 00'
     . ' 13 0B 00 00 13 0B 00 00 02 00 00 00 00 00 00 00'
     . ' 00 00 00 00 FF FF FF 00'
     . ' 40 00 00 00 40 00 00 00'     # XOR: bottom .~ = 01, top KW = 01
     . ' C0 00 00 00 00 00 00 00'],   # AND: bottom .~ = 11, top KW = 00
);
for my $case (@exact) {
    my ($name, $output, $text, $want) = @$case;
    my ($status, $messages, $bytes) = convert($text, $output);
    if ($status != 0) { failed("$name: refused: $messages"); next }
    my $got = hex_of($bytes);
    failed("$name:\n  want $want\n  got  $got") if $got ne $want;
}

# Two sizes in one icon: the directory points at each image in turn.
{
    my ($status, $messages, $bytes) = convert(<<'EOF', 'two.ico');
format ico
A = 102030
image 1 1
A
image 3 2
AAA
AAA
EOF
    if ($status != 0 || !defined $bytes) {
        failed("two-image icon refused: $messages");
    } else {
        my ($count, @entries) = (unpack('x4 v', $bytes), unpack('x6 (a16)2', $bytes));
        my @seen;
        for my $entry (@entries) {
            my ($w, $h, $size, $offset) = unpack 'C C x6 V V', $entry;
            my ($header, $dib_w, $dib_h) = unpack 'V l< l<', substr($bytes, $offset, 12);
            push @seen, "${w}x$h at $offset: header $header, ${dib_w}x$dib_h, $size bytes";
        }
        my $want = '1x1 at 38: header 40, 1x2, 48 bytes|3x2 at 86: header 40, 3x4, 60 bytes';
        failed("two-image icon: $count images: " . join('|', @seen))
            if $count != 2 || join('|', @seen) ne $want || length($bytes) != 86 + 60;
    }
}

# Reads a DIB back (the header, the colour table of the colours used, the rows; for an icon
# image the AND mask after them) into rows of RRGGBB, '-' for a transparent pixel. Returns the bits a pixel too.
sub decoded {
    my ($dib, $is_icon) = @_;
    my ($header, $width, $height, $bits, $used) = unpack 'V l< l< x2 v x16 V', $dib;
    $height /= 2 if $is_icon;
    my $table = $bits <= 8 ? $used || 2 ** $bits : 0;
    my @colours = map { sprintf '%02X%02X%02X', reverse unpack 'C3', substr($dib, $header + 4 * $_, 3) } 0 .. $table - 1;
    my $stride = int(($width * $bits + 31) / 32) * 4;
    my $mask_stride = int(($width + 31) / 32) * 4;
    my $at = $header + 4 * $table;
    my @rows;
    for my $y (0 .. $height - 1) {
        my $row = substr $dib, $at + $y * $stride, $stride;
        my $mask = $is_icon ? unpack('B*', substr $dib, $at + $height * $stride + $y * $mask_stride, $mask_stride) : '';
        my @pixels;
        for my $x (0 .. $width - 1) {
            my $rgb;
            if ($bits == 4)    { $rgb = $colours[hex substr(unpack('H*', $row), $x, 1)] }
            elsif ($bits == 8) { $rgb = $colours[ord substr($row, $x, 1)] }
            else               { $rgb = sprintf '%02X%02X%02X', reverse unpack 'C3', substr($row, $x * $bits / 8, 3) }
            # Transparent: the mask's bit, over black colour bits (else the screen shows through changed).
            $rgb = $rgb eq '000000' ? '-' : "$rgb over a mask bit" if $is_icon && substr($mask, $x, 1);
            push @pixels, $rgb;
        }
        unshift @rows, join ' ', @pixels;
    }
    return ($bits, join "\n", @rows);
}

# The layout follows the number of colours, and every layout gives back the pixels: a 32 x 32
# picture of N colours, with one transparent pixel where the case says so. A transparent
# pixel is black in an icon's colour bits, so black counts among its colours. (True colour
# is the smaller only for tiny pictures, as in the exact files above: a legend of one
# character a colour has fewer than 257.)
my @layouts = (
    # name                                      format colours transparent bits
    ['one colour',                              'bmp',   1, 0,  4],
    ['16 colours',                              'bmp',  16, 0,  4],
    ['17 colours',                              'bmp',  17, 0,  8],
    ['92 colours',                              'bmp',  92, 0,  8],
    ['an icon of 16 colours',                   'ico',  16, 0,  4],
    ['an icon of 15 colours and transparency',  'ico',  15, 1,  4],
    ['an icon of 16 colours and transparency',  'ico',  16, 1,  8],
    ['an icon of 91 colours and transparency',  'ico',  91, 1,  8],
);
for my $case (@layouts) {
    my ($name, $format, $count, $transparent, $want_bits) = @$case;
    # Colours that are never black; any printable character but '#' (a comment) and '.'.
    my @legend = map { sprintf '%06X', 0x102030 + $_ * 0x010305 } 0 .. $count - 1;
    my @chars = (grep { $_ ne '#' && $_ ne '.' } map { chr } 0x21 .. 0x7E)[0 .. $count - 1];
    my $text = "format $format\n" . join('', map { "$chars[$_] = $legend[$_]\n" } 0 .. $#chars)
             . ($transparent ? ". = transparent\n" : '') . "image 32 32\n";
    my @want;
    for my $y (0 .. 31) {
        my @row = map { my $n = ($y * 32 + $_) % $count; [$chars[$n], $legend[$n]] } 0 .. 31;
        $row[5] = ['.', '-'] if $transparent && $y == 3;
        $text .= join('', map { $_->[0] } @row) . "\n";
        push @want, join ' ', map { $_->[1] } @row;
    }
    my ($status, $messages, $bytes) = convert($text, "layout.$format");
    if ($status != 0 || !defined $bytes) { failed("$name: refused: $messages"); next }
    my ($dib, $listed_bits) = $format eq 'ico'
        ? (substr($bytes, unpack('x18 V', $bytes)), unpack('x12 v', $bytes))
        : (substr($bytes, 14), undef);
    my ($bits, $pixels) = decoded($dib, $format eq 'ico');
    failed("$name: $bits bits a pixel, want $want_bits") if $bits != $want_bits;
    failed("$name: the icon's directory says $listed_bits bits, the image has $bits")
        if defined $listed_bits && $listed_bits != $bits;
    failed("$name: the pixels read back differ") if $pixels ne join "\n", @want;
}

# An icon image of 40 pixels or more is a PNG where that is smaller: a palette with the
# transparent colour first, which reads back as drawn; a smaller one stays a bitmap.
{
    my @legend = (['R', 'C00000'], ['Y', 'FFFF80'], ['.', '-']);
    my $text = "format ico\nR = C00000\nY = FFFF80\n. = transparent\n";
    my (@want, %image_text);
    for my $size (32, 48) {
        $image_text{$size} = "image $size $size\n";
        for my $y (0 .. $size - 1) {
            my @row = map { $legend[($_ * 7 + $y * 3) % 5 < 3 ? ($_ + $y) % 2 : 2] } 0 .. $size - 1;
            $image_text{$size} .= join('', map { $_->[0] } @row) . "\n";
            push @want, join ' ', map { $_->[1] } @row if $size == 48;
        }
    }
    my ($status, $messages, $bytes) = convert($text . $image_text{32} . $image_text{48}, 'png.ico');
    if ($status != 0 || !defined $bytes) {
        failed("an icon with a PNG image: refused: $messages");
    } else {
        my ($bits32, $bits48, $at48) = (unpack('x12 v', $bytes), unpack('x28 v', $bytes), unpack('x34 V', $bytes));
        my $png = substr $bytes, $at48;
        failed("the 32-pixel image is not a bitmap") if substr($bytes, unpack('x18 V', $bytes), 4) ne pack('V', 40);
        failed("the 48-pixel image is not a PNG, or its directory says $bits48 bits")
            if substr($png, 0, 8) ne "\x89PNG\r\n\x1a\n" || $bits48 != 32;
        failed("the PNG does not read back as drawn") if png_pixels($png) ne join "\n", @want;
    }
}

# The pixels of a PNG of the converter's kind (a palette, rows without a filter) as rows of
# RRGGBB, '-' for a transparent pixel.
sub png_pixels {
    my ($png) = @_;
    require Compress::Zlib;
    my ($at, %chunk) = (8);
    while ($at < length $png) {
        my ($length, $type) = unpack 'N a4', substr($png, $at, 8);
        $chunk{$type} .= substr $png, $at + 8, $length;
        $at += 12 + $length;
    }
    my ($width, $height, $bits) = unpack 'N2 C', $chunk{IHDR};
    my @palette = map { uc unpack 'H6', substr($chunk{PLTE}, 3 * $_, 3) } 0 .. length($chunk{PLTE}) / 3 - 1;
    my @alpha = unpack 'C*', $chunk{tRNS} // '';
    my $raw = Compress::Zlib::uncompress($chunk{IDAT}) // return '';
    my $stride = 1 + int(($width * $bits + 7) / 8);
    my @rows;
    for my $y (0 .. $height - 1) {
        my $row = substr $raw, $y * $stride, $stride;
        return '' if substr($row, 0, 1) ne "\0";
        my @indexes = $bits == 4 ? map { hex } split //, unpack('H*', substr $row, 1) : unpack('C*', substr $row, 1);
        push @rows, join ' ', map { defined $alpha[$_] && $alpha[$_] == 0 ? '-' : $palette[$_] } @indexes[0 .. $width - 1];
    }
    return join "\n", @rows;
}

# Every picture the program uses converts.
opendir my $d, $pictures or die "$pictures: $!\n";
for my $file (sort grep { /\.txt\z/ } readdir $d) {
    open my $f, '<', "$pictures/$file" or die "$pictures/$file: $!\n";
    my $text = do { local $/; <$f> };
    close $f;
    my ($format) = $text =~ /^format\s+(\w+)/m;
    my ($status, $messages, $bytes) = convert($text, 'shipped.' . ($format // 'bmp'));
    failed("resources/pictures/$file: $messages") if $status != 0;
    # The program icon has an image for the small and the large icon at 100, 125, 150 and
    # 200 %, so that the notification area and the taskbar never get a scaled one.
    if ($file eq 'quellix_icon.txt' && defined $bytes) {
        my $count = unpack 'x4 v', $bytes;
        my %sizes = map { unpack('C', substr $bytes, 6 + 16 * $_, 1) || 256 => 1 } 0 .. $count - 1;
        my @missing = grep { !$sizes{$_} } 16, 20, 24, 32, 40, 48, 64;
        failed("resources/pictures/$file: no image of @missing pixels") if @missing;
    }
}
closedir $d;

# Malformed pictures: the message expected, with the line it must name.
my $legend = "format bmp\nK = 000000\nW = FFFFFF\n";
my @refused = (
    ['a row too short',        'x.bmp', "${legend}image 3 2\nKWK\nKW\n",   qr/:6: error: row 1 has 2 pixels, the image is 3 wide/],
    ['a row too long',         'x.bmp', "${legend}image 3 2\nKWKW\nKWK\n", qr/:5: error: row 0 has 4 pixels, the image is 3 wide/],
    ['a character not in the legend', 'x.bmp', "${legend}image 3 1\nKZK\n", qr/:5: error: 'Z' \(row 0, column 1\) is not in the legend/],
    ['too few rows',           'x.bmp', "${legend}image 2 3\nKW\nWK\n",    qr/:6: error: image 2x3 \(line 4\) has only 2 of its 3 rows/],
    ['a row too many',         'x.bmp', "${legend}image 2 1\nKW\nWK\n",    qr/:6: error: .*a row too many/],
    ['a blank line in the grid', 'x.bmp', "${legend}image 2 2\nKW\n\nWK\n", qr/:6: error: image 2x2 \(line 4\) has only 1 of its 2 rows/],
    ['no legend before the image', 'x.bmp', "format bmp\nimage 1 1\nK\n", qr/:2: error: the legend must come before/],
    ['a legend character twice', 'x.bmp', "${legend}K = 101010\nimage 1 1\nK\n", qr/:4: error: 'K' is already in the legend/],
    ['a colour that is not one', 'x.bmp', "format bmp\nK = black\nimage 1 1\nK\n", qr/:2: error: 'black' is not a colour/],
    ['transparency in a bitmap', 'x.bmp', "format bmp\n. = transparent\nimage 1 1\n.\n", qr/:3: error: a \.bmp has no transparent/],
    ['no format line',         'x.bmp', "K = 000000\nimage 1 1\nK\n",      qr/picture\.txt: error: no format line/],
    ['an output of another format', 'x.ico', "${legend}image 1 1\nK\n", qr/error: the picture is a \.bmp, the output is named/],
    ['two images in a bitmap', 'x.bmp', "${legend}image 1 1\nK\nimage 2 1\nKW\n", qr/:6: error: a \.bmp holds one image/],
    ['one icon size twice',    'x.ico', "format ico\nK = 000000\nimage 1 1\nK\nimage 1 1\nK\n", qr/:5: error: a second 1x1 image/],
    ['a cursor without hot spot', 'x.cur', "format cur\nK = 000000\nimage 1 1\nK\n", qr/picture\.txt: error: a cursor needs a hotspot/],
    ['a hot spot off the cursor', 'x.cur', "format cur\nhotspot 1 0\nK = 000000\nimage 1 1\nK\n", qr/:2: error: hotspot 1,0 is outside the 1x1 image/],
    ['a coloured cursor',      'x.cur', "format cur\nhotspot 0 0\nR = FF0000\nimage 1 1\nR\n", qr/:4: error: a cursor is black and white: FF0000/],
    ['an inverted icon pixel', 'x.ico', "format ico\n~ = invert\nimage 1 1\n~\n", qr/:3: error: only cursors have inverted pixels/],
    ['a zero-sized image',     'x.bmp', "${legend}image 0 1\n", qr/:4: error: image size 0x1/],
);
for my $case (@refused) {
    my ($name, $output, $text, $want) = @$case;
    my ($status, $messages, $bytes) = convert($text, $output);
    failed("$name: accepted") if $status == 0;
    failed("$name: message '$messages' does not match $want") if $messages !~ $want;
    failed("$name: left an output file") if defined $bytes || -e "$dir/$output.part";
}

print $failures ? "$failures failed\n" : "all passed\n";
exit($failures ? 1 : 0);
