#!/usr/bin/perl
# Turns a picture kept as text (resources/pictures/*.txt) into the binary file windres
# and rc expect: a .bmp, an .ico whose images have AND masks, or a monochrome .cur. Each
# bitmap and icon image is written in the smallest of the layouts that hold its colours
# exactly: 4 or 8 bits a pixel with a colour table, else 24 bits (a .bmp) or 32 bits with
# alpha (an icon), and an icon image of 40 pixels or more as PNG where that is smaller. The
# pixels shown are the same in every layout; the program's few-colour pictures take a
# fraction of the room of true colour.
#
#   perl picture_to_resource.pl PICTURE.txt OUTPUT.{bmp,ico,cur}
#
# The picture text, line by line:
#
#   # a comment                    (whole lines only, outside pixel grids)
#   format bmp | ico | cur         (must agree with the output's extension)
#   hotspot X Y                    (cursors only: the pixel that points)
#   C = RRGGBB                     (legend: the character C stands for that colour)
#   C = transparent                (not in a .bmp)
#   C = invert                     (cursors only: inverts the screen below)
#   image W H                      (followed at once by H rows of W legend characters)
#
# A .bmp and a .cur hold one image, an .ico one or more of different sizes. A cursor's
# colours are 000000 and FFFFFF only. Blank lines are ignored; trailing blanks of a row
# are not part of it. Any mistake stops the conversion with the line it is on, and no
# output is written.
use strict;
use warnings;

my ($input, $output) = @ARGV;
die "usage: perl picture_to_resource.pl PICTURE.txt OUTPUT.{bmp,ico,cur}\n"
    unless defined $output && @ARGV == 2;

my $line_no = 0;
# Stops with the message, naming the line it is about when there is one.
sub fail { die $line_no ? "$input:$line_no: error: $_[0]\n" : "$input: error: $_[0]\n" }

open my $in, '<', $input or die "$input: error: cannot read it: $!\n";
my @lines = <$in>;
close $in;

my ($format, $hotspot, $hotspot_line, %legend, @images);
my $i = 0;
while ($i < @lines) {
    my $text = $lines[$i++];
    $line_no = $i;
    $text =~ s/\s+\z//;
    next if $text eq '' || $text =~ /^#/;

    if ($text =~ /^format\s+(\S+)$/) {
        my $written = $1;
        fail("a second 'format' line") if defined $format;
        $format = lc $written;
        fail("unknown format '$written' (bmp, ico or cur)") unless $format =~ /^(bmp|ico|cur)$/;
    } elsif ($text =~ /^hotspot\s+(\d+)\s+(\d+)$/) {
        fail("a second 'hotspot' line") if defined $hotspot;
        ($hotspot, $hotspot_line) = ([$1, $2], $line_no);
    } elsif ($text =~ /^(\S)\s+=\s+(\S+)$/) {
        my ($char, $written) = ($1, $2);
        my $value = lc $written;
        fail("'$char' is already in the legend") if exists $legend{$char};
        if ($value =~ /^[0-9a-f]{6}$/) {
            $legend{$char} = [hex substr($value, 0, 2), hex substr($value, 2, 2),
                              hex substr($value, 4, 2), 'opaque'];
        } elsif ($value eq 'transparent' || $value eq 'invert') {
            $legend{$char} = [0, 0, 0, $value];
        } else {
            fail("'$written' is not a colour: write RRGGBB, transparent or invert");
        }
    } elsif ($text =~ /^image\s+(\d+)\s+(\d+)$/) {
        my ($width, $height, $first) = ($1, $2, $line_no);
        fail("image size ${width}x$height: each side must be 1 to 256")
            if $width < 1 || $height < 1 || $width > 256 || $height > 256;
        fail("the legend must come before the first image") unless %legend;
        my @rows;
        for my $y (0 .. $height - 1) {
            fail("image ${width}x$height (line $first) has only $y of its $height rows")
                if $i >= @lines;
            my $row = $lines[$i++];
            $line_no = $i;
            $row =~ s/\s+\z//;
            fail("image ${width}x$height (line $first) has only $y of its $height rows")
                if $row eq '' || $row =~ /^image\s/;
            my $length = length $row;
            fail("row $y has $length pixels, the image is $width wide") if $length != $width;
            my @pixels;
            for my $x (0 .. $width - 1) {
                my $char = substr $row, $x, 1;
                fail("'$char' (row $y, column $x) is not in the legend")
                    unless exists $legend{$char};
                push @pixels, $legend{$char};
            }
            push @rows, \@pixels;
        }
        push @images, {width => $width, height => $height, rows => \@rows, line => $first};
    } else {
        fail("cannot read '$text': expected format, hotspot, a legend entry or image"
             . (@images ? " (a row too many in the image above?)" : ''));
    }
}

$line_no = 0;
fail('no format line') unless defined $format;
fail('no image') unless @images;
my ($extension) = $output =~ /\.([^.\/\\]+)\z/;
fail("the picture is a .$format, the output is named '$output'")
    unless defined $extension && lc $extension eq $format;

# What each format allows, checked on the pixels actually used.
if (($format eq 'bmp' || $format eq 'cur') && @images > 1) {
    $line_no = $images[1]{line};
    fail("a .$format holds one image");
}
if ($format eq 'ico') {
    my %seen;
    for my $image (@images) {
        $line_no = $image->{line};
        my $size = "$image->{width}x$image->{height}";
        fail("a second $size image") if $seen{$size}++;
    }
}
for my $image (@images) {
    $line_no = $image->{line};
    for my $row (@{$image->{rows}}) {
        for my $pixel (@$row) {
            my ($r, $g, $b, $kind) = @$pixel;
            fail('a .bmp has no transparent or inverted pixels')
                if $format eq 'bmp' && $kind ne 'opaque';
            fail("only cursors have inverted pixels") if $format eq 'ico' && $kind eq 'invert';
            fail(sprintf("a cursor is black and white: %02X%02X%02X is neither", $r, $g, $b))
                if $format eq 'cur' && $kind eq 'opaque'
                   && !(($r | $g | $b) == 0 || ($r & $g & $b) == 255);
        }
    }
}
if ($format eq 'cur') {
    $line_no = $hotspot_line // 0;
    fail('a cursor needs a hotspot line') unless defined $hotspot;
    my $image = $images[0];
    fail("hotspot $hotspot->[0],$hotspot->[1] is outside the $image->{width}x$image->{height} image")
        if $hotspot->[0] >= $image->{width} || $hotspot->[1] >= $image->{height};
} elsif (defined $hotspot) {
    $line_no = $hotspot_line;
    fail('only cursors have a hotspot');
}

# Device-independent bitmap pieces. Rows go bottom-up and are padded to 4 bytes.
sub info_header {
    my ($width, $height, $bits, $image_size, $colours) = @_;
    return pack 'V l< l< v v V V l< l< V V',
        40, $width, $height, 1, $bits, 0, $image_size, 2835, 2835, $colours, 0;
}

sub padded { my ($bytes) = @_; return $bytes . ("\0" x ((4 - length($bytes) % 4) % 4)) }

# One bit a pixel, most significant first; $bit_of returns 0 or 1 for a pixel.
sub mask {
    my ($image, $bit_of) = @_;
    my $data = '';
    for my $row (reverse @{$image->{rows}}) {
        $data .= padded(pack 'B*', join '', map { $bit_of->($_) } @$row);
    }
    return $data;
}

# The colour of a pixel in the colour bits. A transparent icon pixel is black there: its
# AND bit 1 with colour 0 leaves the screen as it was.
sub rgb_of { my ($pixel) = @_; return $pixel->[3] eq 'opaque' ? sprintf('%02X%02X%02X', @$pixel[0 .. 2]) : '000000' }

# The colour bits of an image with a colour table of up to 2^BITS entries: the table (blue,
# green, red, 0), then the rows. The table lists the colours in the order they first appear,
# top row first, and no more (the header's count of colours used says how many). Undefined
# when the colours do not fit.
sub indexed_bits {
    my ($image, $bits) = @_;
    my (%index, @table);
    for my $row (@{$image->{rows}}) {
        for my $pixel (@$row) {
            my $rgb = rgb_of($pixel);
            next if exists $index{$rgb};
            return undef if @table == 2 ** $bits;
            $index{$rgb} = @table;
            push @table, $rgb;
        }
    }
    my $data = join '', map { pack 'C4', hex substr($_, 4, 2), hex substr($_, 2, 2), hex substr($_, 0, 2), 0 } @table;
    for my $row (reverse @{$image->{rows}}) {
        my $digits = join '', map { sprintf($bits == 4 ? '%01X' : '%02X', $index{rgb_of($_)}) } @$row;
        $data .= padded(pack 'H*', $digits);
    }
    return wantarray ? ($data, scalar @table) : $data;
}

# The colour bits without a table: 24-bit BGR, or 32-bit BGRA whose alpha is the mask's.
sub true_colour_bits {
    my ($image, $bits) = @_;
    my $data = '';
    for my $row (reverse @{$image->{rows}}) {
        $data .= padded(join '', map {
            my ($r, $g, $b, $kind) = @$_;
            $bits == 24 ? pack('C3', $b, $g, $r)
                        : $kind eq 'opaque' ? pack('C4', $b, $g, $r, 255) : "\0" x 4
        } @$row);
    }
    return $data;
}

# The smallest exact layout of an image: [bits a pixel, the bits' table and rows, the
# table's entries]. Ties go to true colour.
sub smallest_bits {
    my ($image, $true_colour) = @_;
    my @best = ($true_colour, true_colour_bits($image, $true_colour), 0);
    for my $bits (8, 4) {
        my ($data, $colours) = indexed_bits($image, $bits);
        @best = ($bits, $data, $colours) if defined $data && length $data < length $best[1];
    }
    return @best;
}

# An icon image this wide or wider may be kept as PNG; the small ones, which the notification
# area and every window's title take, stay bitmaps that any Windows reads.
my $png_from = 40;

# A PNG of the image with a palette: its transparent colour first, then the colours in the
# order they first appear, 4 bits a pixel where 16 entries hold them, else 8; rows top-down,
# each without a filter, deflated. Undefined when the colours do not fit in 256.
sub png_of {
    my ($image) = @_;
    require Compress::Zlib;
    my (%index, @palette);
    for my $row (@{$image->{rows}}) {
        for my $pixel (@$row) {
            my $key = $pixel->[3] eq 'opaque' ? sprintf('%02X%02X%02X', @$pixel[0 .. 2]) : 'transparent';
            next if exists $index{$key};
            return undef if @palette == 256;
            $key eq 'transparent' ? unshift(@palette, $key) : push(@palette, $key);
            %index = map { $palette[$_] => $_ } 0 .. $#palette;
        }
    }
    my $bits = @palette <= 16 ? 4 : 8;
    my $raw = '';
    for my $row (@{$image->{rows}}) {
        my @indexes = map { $index{$_->[3] eq 'opaque' ? sprintf('%02X%02X%02X', @$_[0 .. 2]) : 'transparent'} } @$row;
        $raw .= "\0" . ($bits == 4 ? pack('H*', join '', map { sprintf '%01X', $_ } @indexes, (0) x (@indexes % 2))
                                   : pack('C*', @indexes));
    }
    my $chunk = sub {
        my ($type, $data) = @_;
        return pack('N', length $data) . $type . $data . pack('N', Compress::Zlib::crc32($type . $data));
    };
    my $plte = join '', map { $_ eq 'transparent' ? "\0\0\0" : pack('H6', $_) } @palette;
    return "\x89PNG\r\n\x1a\n"
         . $chunk->('IHDR', pack('N2 C5', $image->{width}, $image->{height}, $bits, 3, 0, 0, 0))
         . $chunk->('PLTE', $plte)
         . ($palette[0] eq 'transparent' ? $chunk->('tRNS', "\0") : '')
         . $chunk->('IDAT', Compress::Zlib::compress($raw, 9))
         . $chunk->('IEND', '');
}

my $data;
if ($format eq 'bmp') {
    my $image = $images[0];
    my ($bits, $pixels, $colours) = smallest_bits($image, 24);
    my $table = 4 * $colours;
    $data = pack('a2 V v v V', 'BM', 14 + 40 + length $pixels, 0, 0, 14 + 40 + $table)
          . info_header($image->{width}, $image->{height}, $bits, length($pixels) - $table, $colours)
          . $pixels;
} elsif ($format eq 'ico') {
    # The colour bits and an AND mask: in true colour the alpha is there for systems that
    # blend, and the mask for the rest.
    my @entries;
    for my $image (@images) {
        my ($bits, $colour, $colours) = smallest_bits($image, 32);
        my $table = 4 * $colours;
        my $and = mask($image, sub { $_[0][3] eq 'opaque' ? 0 : 1 });
        my $dib = info_header($image->{width}, 2 * $image->{height}, $bits,
                              length($colour) - $table + length($and), $colours) . $colour . $and;
        # The large images as PNG where that is smaller, as Windows reads them from Vista on.
        my $png = $image->{width} >= $png_from ? png_of($image) : undef;
        if (defined $png && length $png < length $dib) { push @entries, [$image, 32, $png, 1] }
        else                                           { push @entries, [$image, $bits, $dib, 0] }
    }
    my $offset = 6 + 16 * @entries;
    my $directory = pack 'v3', 0, 1, scalar @entries;
    for my $entry (@entries) {
        my ($image, $bits, $bytes, $is_png) = @$entry;
        $directory .= pack 'C4 v2 V2', $image->{width} % 256, $image->{height} % 256,
                           $bits == 4 && !$is_png ? 16 : 0, 0, 1, $bits, length $bytes, $offset;
        $offset += length $bytes;
    }
    $data = $directory . join '', map { $_->[2] } @entries;
} else {
    # Monochrome: AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 0 transparent,
    # AND 1 XOR 1 inverted.
    my $image = $images[0];
    my $xor = mask($image, sub {
        my ($r, $kind) = ($_[0][0], $_[0][3]);
        return $kind eq 'invert' || ($kind eq 'opaque' && $r == 255) ? 1 : 0;
    });
    my $and = mask($image, sub { $_[0][3] eq 'opaque' ? 0 : 1 });
    my $bytes = info_header($image->{width}, 2 * $image->{height}, 1,
                            length($xor) + length($and), 2)
              . pack('C8', 0, 0, 0, 0, 255, 255, 255, 0) . $xor . $and;
    $data = pack('v3', 0, 2, 1)
          . pack('C4 v2 V2', $image->{width} % 256, $image->{height} % 256, 2, 0,
                 @$hotspot, length $bytes, 6 + 16)
          . $bytes;
}

# Written under a temporary name first, so that a failed run leaves no half file behind.
my $temporary = "$output.part";
open my $out, '>:raw', $temporary or die "$temporary: error: cannot write it: $!\n";
print {$out} $data or die "$temporary: error: cannot write it: $!\n";
close $out or die "$temporary: error: cannot write it: $!\n";
rename $temporary, $output or die "$output: error: cannot replace it: $!\n";
